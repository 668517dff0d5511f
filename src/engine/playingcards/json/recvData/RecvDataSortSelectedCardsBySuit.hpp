// Reply of "sDs": the selection sorted by rank.
#pragma once

#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataSortSelectedCardsBySuit : public RecvDataRecord<RecvDataSortSelectedCardsBySuit> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataSortSelectedCardsBySuit";

    std::vector<std::string> cards{};

    static constexpr auto fields() {
        return std::tuple{field("cards", &RecvDataSortSelectedCardsBySuit::cards)};
    }
};

}  // namespace talvane
