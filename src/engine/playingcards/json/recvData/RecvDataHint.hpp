// Reply of "hint": the play the strong level would make for the human now, or a pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataHint : public RecvDataRecord<RecvDataHint> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataHint";

    int32_t playerId = -1;
    // True when the advice is to pass; `cards` and `handCards` are then ["pass"].
    bool isPass = false;
    // The group as a play lists it, in its order, Jokers with their behave card ("J01(S09)", "S10").
    std::vector<std::string> cards{};
    // The same cards as they lie in the hand ("J01", "S10"): the ones to raise.
    std::vector<std::string> handCards{};

    static constexpr auto fields() {
        using R = RecvDataHint;
        return std::tuple{field("playerId", &R::playerId), field("isPass", &R::isPass),
                          field("cards", &R::cards), field("handCards", &R::handCards)};
    }
};

}  // namespace talvane
