// Snapshot attached to every play reply: who acted, who is next, places so far, tunnels, and final scores.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "playingcards/json/recvData/RecvDataField.hpp"

namespace talvane {

class RecvDataSubGameInfo {
  public:
    int32_t playerId = -1;
    bool playerIsComplete = false;
    std::vector<std::string> playerKinshiAgaris;
    // -1 when the game is over or a Joker step follows.
    int32_t nextPlayerId = -1;
    bool isGameComplete = false;
    // Only when the acting seat has finished: seat id per place, -1 for a free place. Written as null
    // otherwise.
    std::optional<std::vector<int32_t>> nextPlayerRankIds;
    std::vector<int32_t> tunnelLefts;
    std::vector<int32_t> tunnelRights;
    // Only when the game is complete; left out of the JSON form otherwise.
    std::optional<double> totalScore;
    std::optional<double> totalScoreBest;
    std::optional<bool> isTotalScoreUpdating;
    std::optional<int32_t> currentFirstRenzokuNum;

    static constexpr auto fields() {
        using F = RecvDataSubGameInfo;
        constexpr auto OMIT = RecvDataUnset::OMIT;
        return std::tuple{RecvDataField{"playerId", &F::playerId},
                          RecvDataField{"playerIsComplete", &F::playerIsComplete},
                          RecvDataField{"playerKinshiAgaris", &F::playerKinshiAgaris},
                          RecvDataField{"nextPlayerId", &F::nextPlayerId},
                          RecvDataField{"isGameComplete", &F::isGameComplete},
                          RecvDataField{"nextPlayerRankIds", &F::nextPlayerRankIds},
                          RecvDataField{"tunnelLefts", &F::tunnelLefts},
                          RecvDataField{"tunnelRights", &F::tunnelRights},
                          RecvDataField{"totalScore", &F::totalScore, OMIT},
                          RecvDataField{"totalScoreBest", &F::totalScoreBest, OMIT},
                          RecvDataField{"isTotalScoreUpdating", &F::isTotalScoreUpdating, OMIT},
                          RecvDataField{"currentFirstRenzokuNum", &F::currentFirstRenzokuNum, OMIT}};
    }

    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& obj);
    // A snapshot from a plain object, or nothing when reading fails.
    static std::optional<RecvDataSubGameInfo> get(const nlohmann::json& obj);
};

void to_json(nlohmann::json& j, const RecvDataSubGameInfo& v);

}  // namespace talvane
