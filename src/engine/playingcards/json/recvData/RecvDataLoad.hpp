// Reply of "load": everything a front end needs to redraw a restored table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataBase.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

class RecvDataLoad : public RecvDataBase {
  public:
    int32_t gameCompleteNum = 0;
    int32_t seed = 0;
    int32_t jokerNum = 0;
    std::vector<PlayerPublicView> players{};
    int32_t turnId = 0;
    std::vector<int32_t> discardedCardsBitTbls{};
    std::vector<int32_t> tunnelLefts{};
    std::vector<int32_t> tunnelRights{};
    std::vector<std::string> discardedJokerCards{};
    std::vector<int32_t> askJokerPlayerIds{};
    std::vector<std::string> askJokerCards{};
    std::vector<int32_t> nextPlayerRankIds{};
    double totalScore = 0;
    bool isTotalScoreUpdating = false;
    int32_t currentFirstRenzokuNum = 0;

    const char* typeName() const override { return "RecvDataLoad"; }
    nlohmann::json toJson() const override;
    // Reads the fields by their names; false when one is missing or has the wrong type.
    bool fromJson(const nlohmann::json& obj);

    // The record itself when rec is one, else nothing.
    static std::shared_ptr<RecvDataLoad> get(const std::shared_ptr<RecvDataBase>& rec);
    // A new record from a plain object with the same field names, or nothing when reading fails.
    static std::shared_ptr<RecvDataLoad> get(const nlohmann::json& obj);
};

}  // namespace talvane
