// Reply of "gcso": the suit order of the rules.
#pragma once

#include <cstdint>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataGetCardSuitOrders : public RecvDataRecord<RecvDataGetCardSuitOrders> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataGetCardSuitOrders";

    std::vector<int32_t> suits{};

    static constexpr auto fields() { return std::tuple{field("suits", &RecvDataGetCardSuitOrders::suits)}; }
};

}  // namespace talvane
