// Reply of "gpi": public views of seats.
#pragma once

#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

// Holds a list of public seat views, empty until filled, and names it in a one-entry field table
// from which the base class writes and reads the JSON.
class RecvDataGetPlayersInfo : public RecvDataRecord<RecvDataGetPlayersInfo> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetPlayersInfo";

    std::vector<PlayerPublicView> players{};

    static constexpr auto fields() { return std::tuple{field("players", &RecvDataGetPlayersInfo::players)}; }
};

}  // namespace talvane
