// RecvDataSubGameInfo JSON form.
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

#include <nlohmann/json.hpp>

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts the snapshot to and from JSON through the one table in fields(), which also decides how
// unset optional members are written. The static get wraps fromJson.
nlohmann::json RecvDataSubGameInfo::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    JsonField::writeFields(j, *this, fields());
    return j;
}

bool RecvDataSubGameInfo::fromJson(const nlohmann::json& obj) {
    return JsonField::readFields(obj, *this, fields());
}

std::optional<RecvDataSubGameInfo> RecvDataSubGameInfo::get(const nlohmann::json& obj) {
    RecvDataSubGameInfo g;
    // The object test runs first, and a partly filled g is dropped on failure.
    if (!obj.is_object() || !g.fromJson(obj)) return std::nullopt;
    return g;
}

void to_json(nlohmann::json& j, const RecvDataSubGameInfo& v) {
    j = v.toJson();
}

}  // namespace talvane
