// Reply of "discard_jra": whether the seat took the Joker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

// Describes how one seat answered a Joker offer, with two optional extras: a sorted hand and a
// game snapshot. Its members and their JSON names meet in the field table, which the base class
// uses for both directions.
class RecvDataDiscardJokerReciveAsk final : public RecvDataRecord<RecvDataDiscardJokerReciveAsk> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataDiscardJokerReciveAsk";

    int32_t playerId = 0;
    std::string jokerCardStr{};
    bool isRecieved = false;
    // Being optional, this keeps "no hand given" apart from "a hand with no cards", which an empty
    // vector alone could not do.
    std::optional<std::vector<std::string>> humanPlayerSortedCardStrs{};
    std::optional<RecvDataSubGameInfo> gameInfo{};

    static constexpr auto fields() {
        return std::tuple{
            field("playerId", &RecvDataDiscardJokerReciveAsk::playerId),
            field("jokerCardStr", &RecvDataDiscardJokerReciveAsk::jokerCardStr),
            field("isRecieved", &RecvDataDiscardJokerReciveAsk::isRecieved),
            field("humanPlayerSortedCardStrs", &RecvDataDiscardJokerReciveAsk::humanPlayerSortedCardStrs),
            field("gameInfo", &RecvDataDiscardJokerReciveAsk::gameInfo)};
    }
};

}  // namespace talvane
