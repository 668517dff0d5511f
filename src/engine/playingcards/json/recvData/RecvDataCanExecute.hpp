// Reply of "cE": whether the selection is a legal play.
#pragma once

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataCanExecute : public RecvDataRecord<RecvDataCanExecute> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataCanExecute";

    bool canExecute = false;

    static constexpr auto fields() {
        return std::tuple{field("canExecute", &RecvDataCanExecute::canExecute)};
    }
};

}  // namespace talvane
