// Why a card of the current seat's hand cannot be played on the table as it stands: the kind of reason, the
// card(s) it names, and the sentence a player reads (the card its suit needs first, the tunnel rule that
// closed the suit's usual side, or that a Joker goes with a suit card). Reads the table and the seat's
// playable lists; changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playingcards/Card.hpp"

namespace talvane {

class CardManager;

class UnplayableReason {
  public:
    enum class Kind {
        PLAYABLE,               // the card can be played now
        JOKER_NEEDS_SUIT_CARD,  // a Joker goes on the table only with a suit card
        NEEDS_CARD_FIRST,       // the named card of the suit must be on the table first
        TUNNEL_OTHER_SIDE,      // the tunnel rule closed this side; the suit goes on from the named end card
        NOT_NOW,                // none of the above (no reason the table shows)
    };

    // Why `card` cannot be played now; `tunnelRule` is the rule "tType".
    static UnplayableReason of(const CardManager& cards, const Card& card, int32_t tunnelRule);
    // A card as a player names it: the suit sign and the rank ("♠6", "♥A", "♦10", "♣K").
    static std::string cardName(int32_t suit, int32_t number);
    // The kind as the reply writes it: "playable", "jokerNeedsSuitCard", "needsCardFirst", "tunnelOtherSide",
    // "notNow".
    static const char* kindName(Kind kind);

    Kind kind() const { return mKind; }
    // The card strings the reason names ("S06"): the card needed first, or the end card of the open side.
    const std::vector<std::string>& cards() const { return mCards; }
    // The translated sentence; empty for a playable card.
    std::string text() const;

  private:
    UnplayableReason(Kind kind, int32_t suit = -1, int32_t number = 0);

    Kind mKind;
    // The named card (suit and rank), when there is one.
    int32_t mSuit;
    int32_t mNumber;
    std::vector<std::string> mCards;
};

}  // namespace talvane
