// RecvDataGetScore: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetScore.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Puts a floating-point score under "value" and takes it back out. The key alone does not mark the
// object as a score, since the rule and setting replies share it. A non-object or a failed read
// gives nullptr, which keeps failure distinct from a score of 0.
nlohmann::json RecvDataGetScore::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["value"] = JsonField::toJson(value);
    return j;
}

bool RecvDataGetScore::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "value", value);
}

std::shared_ptr<RecvDataGetScore> RecvDataGetScore::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetScore>(rec);
}

std::shared_ptr<RecvDataGetScore> RecvDataGetScore::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetScore>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
