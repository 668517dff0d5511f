// Reply of "discard_jb": the forced play of a Joker's behave card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

// Holds one seat's Joker play: the Joker's card string, the string of the card it stands for, and
// an optional snapshot. The field table pairs JSON names with members, and the base class template
// walks it to write and read, so this class needs no conversion code.
class RecvDataDiscardJokerBehave final : public RecvDataRecord<RecvDataDiscardJokerBehave> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataDiscardJokerBehave";

    int32_t playerId = 0;
    std::string jokerCardStr{};
    std::string jokerBehaveCardStr{};
    std::optional<RecvDataSubGameInfo> gameInfo{};

    static constexpr auto fields() {
        // These names are the JSON keys; renaming one changes the format seen by the other side.
        return std::tuple{field("playerId", &RecvDataDiscardJokerBehave::playerId),
                          field("jokerCardStr", &RecvDataDiscardJokerBehave::jokerCardStr),
                          field("jokerBehaveCardStr", &RecvDataDiscardJokerBehave::jokerBehaveCardStr),
                          field("gameInfo", &RecvDataDiscardJokerBehave::gameInfo)};
    }
};

}  // namespace talvane
