// Reply of "discard": the play or pass of one seat and the game snapshot after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class RecvDataDiscard final : public RecvDataRecord<RecvDataDiscard> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataDiscard";

    int32_t playerId = 0;
    std::vector<std::string> discardCards{};
    int32_t passCounter = 0;
    std::optional<RecvDataSubGameInfo> gameInfo{};

    static constexpr auto fields() {
        return std::tuple{field("playerId", &RecvDataDiscard::playerId),
                          field("discardCards", &RecvDataDiscard::discardCards),
                          field("passCounter", &RecvDataDiscard::passCounter),
                          field("gameInfo", &RecvDataDiscard::gameInfo)};
    }
};

}  // namespace talvane
