// Reply of "getSc".
#pragma once

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

// Carries one score as a double, so fractions fit, and lists it in the field table used for its
// JSON form.
class RecvDataGetScore : public RecvDataRecord<RecvDataGetScore> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetScore";

    double value = 0;

    static constexpr auto fields() { return std::tuple{field("value", &RecvDataGetScore::value)}; }
};

}  // namespace talvane
