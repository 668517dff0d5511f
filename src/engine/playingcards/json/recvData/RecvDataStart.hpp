// Reply of "start": the seat that plays first.
#pragma once

#include <cstdint>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataStart : public RecvDataRecord<RecvDataStart> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataStart";

    int32_t startPlayerId = 0;

    static constexpr auto fields() {
        return std::tuple{field("startPlayerId", &RecvDataStart::startPlayerId)};
    }
};

}  // namespace talvane
