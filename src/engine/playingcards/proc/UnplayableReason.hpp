// Why a card of the current seat's hand cannot be played on the table as it stands, in words a player
// reads: the card its suit needs first, the tunnel rule that closed the suit's usual side, or that a Joker
// goes with a suit card. Reads the table and the seat's playable lists; changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "playingcards/Card.hpp"

namespace talvane {

class CardManager;

class UnplayableReason {
  public:
    // The translated reason; empty when `card` can be played now. `tunnelRule` is the rule "tType".
    static std::string of(const CardManager& cards, const Card& card, int32_t tunnelRule);
    // A card as a player names it: the suit sign and the rank ("♠6", "♥A", "♦10", "♣K").
    static std::string cardName(int32_t suit, int32_t number);
};

}  // namespace talvane
