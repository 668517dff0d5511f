// Reply of "discard7": who laid which 7, in the suit order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataDiscard7 : public RecvDataRecord<RecvDataDiscard7> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataDiscard7";

    std::vector<int32_t> playerIds{};
    std::vector<std::string> cardStrs{};

    static constexpr auto fields() {
        return std::tuple{field("playerIds", &RecvDataDiscard7::playerIds),
                          field("cardStrs", &RecvDataDiscard7::cardStrs)};
    }
};

}  // namespace talvane
