// RecvDataGameSkip: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Wraps a single optional snapshot in a JSON object and reads it back. The gameInfo key is written
// even when there is no snapshot, so its absence is not how an empty one is marked. The getters
// return nullptr for a different record type or failed reading.
nlohmann::json RecvDataGameSkip::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["gameInfo"] = JsonField::toJson(gameInfo);
    return j;
}

bool RecvDataGameSkip::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "gameInfo", gameInfo);
}

std::shared_ptr<RecvDataGameSkip> RecvDataGameSkip::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGameSkip>(rec);
}

std::shared_ptr<RecvDataGameSkip> RecvDataGameSkip::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGameSkip>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
