// The game-info snapshot that an engine reply carries: plays, Joker steps and game skips attach one.
#pragma once

#include <optional>

#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class ReplyGameInfo {
  public:
    // The snapshot of `reply`'s data, or none when its record type carries none.
    static std::optional<RecvDataSubGameInfo> of(const JsonCmd& reply);
};

}  // namespace talvane
