// Reply of "gSc": the first legal play that contains the selection.
#pragma once

#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataGetSelectableCards : public RecvDataRecord<RecvDataGetSelectableCards> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetSelectableCards";

    std::vector<std::string> cards{};

    static constexpr auto fields() { return std::tuple{field("cards", &RecvDataGetSelectableCards::cards)}; }
};

}  // namespace talvane
