// Reply of "gNPR": a seat's place in the game under way, or nothing.
#pragma once

#include <optional>
#include <string>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataGetNextPlayerRank : public RecvDataRecord<RecvDataGetNextPlayerRank> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetNextPlayerRank";

    std::optional<std::string> rank{};

    static constexpr auto fields() { return std::tuple{field("rank", &RecvDataGetNextPlayerRank::rank)}; }
};

}  // namespace talvane
