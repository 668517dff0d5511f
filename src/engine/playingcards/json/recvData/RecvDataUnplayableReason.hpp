// Reply of "gUr": why a card of the current seat's hand cannot be played now, as a translated line and as
// fields a program reads (the kind of reason and the cards it names).
#pragma once

#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataRecord.hpp"

namespace talvane {

class RecvDataUnplayableReason : public RecvDataRecord<RecvDataUnplayableReason> {
  public:
    static constexpr const char* TYPE_NAME = "RecvDataUnplayableReason";

    std::string cardStr{};
    // Empty when the card can be played.
    std::string reason{};
    // UnplayableReason::kindName: "playable", "jokerNeedsSuitCard", "needsCardFirst", "tunnelOtherSide" or
    // "notNow".
    std::string kind{};
    // The card strings the reason names: the card needed first, or the end card of the side still open.
    std::vector<std::string> cards{};

    static constexpr auto fields() {
        using R = RecvDataUnplayableReason;
        return std::tuple{field("cardStr", &R::cardStr), field("reason", &R::reason), field("kind", &R::kind),
                          field("cards", &R::cards)};
    }
};

}  // namespace talvane
