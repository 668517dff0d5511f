// RecvDataGetRule: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetRule.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Stores one whole number under the key "value" and reads it back. Other replies use that same
// key, so raw JSON does not tell which reply it is: the caller must know what it asked for before
// picking this getter. The base-pointer getter does check the type.
nlohmann::json RecvDataGetRule::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["value"] = JsonField::toJson(value);
    return j;
}

bool RecvDataGetRule::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "value", value);
}

std::shared_ptr<RecvDataGetRule> RecvDataGetRule::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetRule>(rec);
}

std::shared_ptr<RecvDataGetRule> RecvDataGetRule::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetRule>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
