// Reply of "cS": whether a card may join the selection.
#pragma once

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataCanSelect : public RecvDataRecord<RecvDataCanSelect> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataCanSelect";

    bool canSelect = false;

    static constexpr auto fields() { return std::tuple{field("canSelect", &RecvDataCanSelect::canSelect)}; }
};

}  // namespace talvane
