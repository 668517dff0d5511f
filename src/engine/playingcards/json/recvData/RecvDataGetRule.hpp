// Reply of "getR".
#pragma once

#include <cstdint>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

// Carries one whole number, 0 until set, and exposes it through the field table that drives the
// base class's JSON conversion.
class RecvDataGetRule : public RecvDataRecord<RecvDataGetRule> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetRule";

    int32_t value = 0;

    static constexpr auto fields() { return std::tuple{field("value", &RecvDataGetRule::value)}; }
};

}  // namespace talvane
