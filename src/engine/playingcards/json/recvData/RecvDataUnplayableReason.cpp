// RecvDataUnplayableReason: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

nlohmann::json RecvDataUnplayableReason::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["cardStr"] = JsonField::toJson(cardStr);
    j["reason"] = JsonField::toJson(reason);
    j["kind"] = JsonField::toJson(kind);
    j["cards"] = JsonField::toJson(cards);
    return j;
}

bool RecvDataUnplayableReason::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "cardStr", cardStr) && JsonField::read(obj, "reason", reason) &&
           JsonField::read(obj, "kind", kind) && JsonField::read(obj, "cards", cards);
}

std::shared_ptr<RecvDataUnplayableReason> RecvDataUnplayableReason::get(
    const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataUnplayableReason>(rec);
}

std::shared_ptr<RecvDataUnplayableReason> RecvDataUnplayableReason::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataUnplayableReason>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
