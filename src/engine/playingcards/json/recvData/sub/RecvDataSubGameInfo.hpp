// Snapshot attached to every play reply: who acted, who is next, places so far, tunnels, and final scores.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace talvane {

class RecvDataSubGameInfo {
  public:
    int32_t playerId = -1;
    bool playerIsComplete = false;
    std::vector<std::string> playerKinshiAgaris;
    // -1 when the game is over or a Joker step follows.
    int32_t nextPlayerId = -1;
    bool isGameComplete = false;
    // Only when the acting seat has finished: seat id per place, -1 for a free place.
    std::optional<std::vector<int32_t>> nextPlayerRankIds;
    std::vector<int32_t> tunnelLefts;
    std::vector<int32_t> tunnelRights;
    // Only when the game is complete.
    std::optional<double> totalScore;
    std::optional<double> totalScoreBest;
    std::optional<bool> isTotalScoreUpdating;
    std::optional<int32_t> currentFirstRenzokuNum;

    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& obj);
    // A snapshot from a plain object, or nothing when reading fails.
    static std::optional<RecvDataSubGameInfo> get(const nlohmann::json& obj);
};

inline void to_json(nlohmann::json& j, const RecvDataSubGameInfo& v) { j = v.toJson(); }

}  // namespace talvane
