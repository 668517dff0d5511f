// RecvDataSubGameInfo JSON form.
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

nlohmann::json RecvDataSubGameInfo::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerId"] = playerId;
    j["playerIsComplete"] = playerIsComplete;
    j["playerKinshiAgaris"] = playerKinshiAgaris;
    j["nextPlayerId"] = nextPlayerId;
    j["isGameComplete"] = isGameComplete;
    j["nextPlayerRankIds"] = JsonField::toJson(nextPlayerRankIds);
    j["tunnelLefts"] = tunnelLefts;
    j["tunnelRights"] = tunnelRights;
    if (totalScore) j["totalScore"] = *totalScore;
    if (totalScoreBest) j["totalScoreBest"] = *totalScoreBest;
    if (isTotalScoreUpdating) j["isTotalScoreUpdating"] = *isTotalScoreUpdating;
    if (currentFirstRenzokuNum) j["currentFirstRenzokuNum"] = *currentFirstRenzokuNum;
    return j;
}

bool RecvDataSubGameInfo::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "playerId", playerId) && JsonField::read(obj, "playerIsComplete", playerIsComplete) &&
           JsonField::read(obj, "playerKinshiAgaris", playerKinshiAgaris) &&
           JsonField::read(obj, "nextPlayerId", nextPlayerId) &&
           JsonField::read(obj, "isGameComplete", isGameComplete) &&
           JsonField::read(obj, "nextPlayerRankIds", nextPlayerRankIds) &&
           JsonField::read(obj, "tunnelLefts", tunnelLefts) && JsonField::read(obj, "tunnelRights", tunnelRights) &&
           JsonField::read(obj, "totalScore", totalScore) && JsonField::read(obj, "totalScoreBest", totalScoreBest) &&
           JsonField::read(obj, "isTotalScoreUpdating", isTotalScoreUpdating) &&
           JsonField::read(obj, "currentFirstRenzokuNum", currentFirstRenzokuNum);
}

std::optional<RecvDataSubGameInfo> RecvDataSubGameInfo::get(const nlohmann::json& obj) {
    RecvDataSubGameInfo g;
    if (!obj.is_object() || !g.fromJson(obj)) return std::nullopt;
    return g;
}

}  // namespace talvane
