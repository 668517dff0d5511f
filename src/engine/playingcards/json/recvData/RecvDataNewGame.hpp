// Reply of "new" and "renew": the deal.
#pragma once

#include <cstdint>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane {

// Describes a fresh deal by its game count, seed, Joker count and seat views. The same four
// members, with the same types, open RecvDataLoad, so code that draws seats can treat both alike.
// The field table gives the base class their JSON names.
class RecvDataNewGame : public RecvDataRecord<RecvDataNewGame> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataNewGame";

    int32_t gameCompleteNum = 0;
    int32_t seed = 0;
    int32_t jokerNum = 0;
    std::vector<PlayerPublicView> players{};

    static constexpr auto fields() {
        return std::tuple{field("gameCompleteNum", &RecvDataNewGame::gameCompleteNum),
                          field("seed", &RecvDataNewGame::seed),
                          field("jokerNum", &RecvDataNewGame::jokerNum),
                          field("players", &RecvDataNewGame::players)};
    }
};

}  // namespace talvane
