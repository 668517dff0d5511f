// RecvDataGetPlayersInfo: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetPlayersInfo.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Writes the seat views as a list under "players" and rebuilds them from it. The work on each view
// is left to JsonField; a failure reported there makes fromJson false and the JSON getter return
// nullptr, so callers don't receive a partial list of seats from it.
nlohmann::json RecvDataGetPlayersInfo::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["players"] = JsonField::toJson(players);
    return j;
}

bool RecvDataGetPlayersInfo::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "players", players);
}

std::shared_ptr<RecvDataGetPlayersInfo> RecvDataGetPlayersInfo::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetPlayersInfo>(rec);
}

std::shared_ptr<RecvDataGetPlayersInfo> RecvDataGetPlayersInfo::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetPlayersInfo>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
