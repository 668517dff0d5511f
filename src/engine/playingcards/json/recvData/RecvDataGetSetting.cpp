// RecvDataGetSetting: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Writes a whole-number setting as "value" and reads it again. The rule reply has the same key and
// number type, so its JSON would parse here as well; choose the getter by the command sent. With a
// base pointer, the dynamic cast tells the two apart.
nlohmann::json RecvDataGetSetting::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["value"] = JsonField::toJson(value);
    return j;
}

bool RecvDataGetSetting::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "value", value);
}

std::shared_ptr<RecvDataGetSetting> RecvDataGetSetting::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetSetting>(rec);
}

std::shared_ptr<RecvDataGetSetting> RecvDataGetSetting::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetSetting>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
