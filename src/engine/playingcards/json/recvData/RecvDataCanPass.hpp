// Reply of "cP": whether a pass is allowed.
#pragma once

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataCanPass : public RecvDataRecord<RecvDataCanPass> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataCanPass";

    bool canPass = false;

    static constexpr auto fields() { return std::tuple{field("canPass", &RecvDataCanPass::canPass)}; }
};

}  // namespace talvane
