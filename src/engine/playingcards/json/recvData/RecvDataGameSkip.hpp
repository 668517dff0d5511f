// Reply of "gSkip": the snapshot after the last automatic step.
#pragma once

#include <optional>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class RecvDataGameSkip : public RecvDataRecord<RecvDataGameSkip> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGameSkip";

    std::optional<RecvDataSubGameInfo> gameInfo{};

    static constexpr auto fields() { return std::tuple{field("gameInfo", &RecvDataGameSkip::gameInfo)}; }
};

}  // namespace talvane
