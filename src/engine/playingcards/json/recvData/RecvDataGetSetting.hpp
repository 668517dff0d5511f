// Reply of "getS".
#pragma once

#include <cstdint>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

// Carries one whole-number setting, starting at 0, whose field table entry lets the base class
// convert it to and from JSON.
class RecvDataGetSetting : public RecvDataRecord<RecvDataGetSetting> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetSetting";

    int32_t value = 0;

    static constexpr auto fields() { return std::tuple{field("value", &RecvDataGetSetting::value)}; }
};

}  // namespace talvane
