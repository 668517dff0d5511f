// Reply of "load": everything a front end needs to redraw a restored table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

// Gathers a whole table in one flat record: the deal's numbers, the seats, the turn, what has been
// laid, pending Joker offers and the score. Members start at zero, false or empty, and the field
// table links them to their JSON names for the base class.
class RecvDataLoad : public RecvDataRecord<RecvDataLoad> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataLoad";

    int32_t gameCompleteNum = 0;
    int32_t seed = 0;
    int32_t jokerNum = 0;
    std::vector<PlayerPublicView> players{};
    int32_t turnId = 0;
    // Stored signed: a table with bit 31 set is a negative number, so mask it or cast to unsigned
    // before shifting right.
    std::vector<int32_t> discardedCardsBitTbls{};
    std::vector<int32_t> tunnelLefts{};
    std::vector<int32_t> tunnelRights{};
    std::vector<std::string> discardedJokerCards{};
    // Kept as separate lists of ids and card strings, not as pairs, so code that adds to or
    // reorders one must mind the other.
    std::vector<int32_t> askJokerPlayerIds{};
    std::vector<std::string> askJokerCards{};
    std::vector<int32_t> nextPlayerRankIds{};
    // A double, unlike the counts above, so a fractional total is not cut off.
    double totalScore = 0;
    bool isTotalScoreUpdating = false;
    int32_t currentFirstRenzokuNum = 0;

    // A member left out of this table would keep its default after reading and be missing from the
    // JSON.
    static constexpr auto fields() {
        return std::tuple{field("gameCompleteNum", &RecvDataLoad::gameCompleteNum),
                          field("seed", &RecvDataLoad::seed),
                          field("jokerNum", &RecvDataLoad::jokerNum),
                          field("players", &RecvDataLoad::players),
                          field("turnId", &RecvDataLoad::turnId),
                          field("discardedCardsBitTbls", &RecvDataLoad::discardedCardsBitTbls),
                          field("tunnelLefts", &RecvDataLoad::tunnelLefts),
                          field("tunnelRights", &RecvDataLoad::tunnelRights),
                          field("discardedJokerCards", &RecvDataLoad::discardedJokerCards),
                          field("askJokerPlayerIds", &RecvDataLoad::askJokerPlayerIds),
                          field("askJokerCards", &RecvDataLoad::askJokerCards),
                          field("nextPlayerRankIds", &RecvDataLoad::nextPlayerRankIds),
                          field("totalScore", &RecvDataLoad::totalScore),
                          field("isTotalScoreUpdating", &RecvDataLoad::isTotalScoreUpdating),
                          field("currentFirstRenzokuNum", &RecvDataLoad::currentFirstRenzokuNum)};
    }
};

}  // namespace talvane
