// Reads the engine's position into the compact model: either whole (every hand, for checks of the model) or
// as one seat's view (its own hand and what is public).
#pragma once

#include "playingcards/strong/SeatView.hpp"
#include "playingcards/strong/SimPosition.hpp"

namespace talvane {

class TalvaneGameEngine;
class Player;
class Card;
class SeatKnowledge;

class PositionReader {
  public:
    // The whole position, every hand included. Seats are in seat order (indices of the seat list).
    static SimPosition full(const TalvaneGameEngine& engine);
    // What `seat` may know (the other hands are read only for their sizes). `plainChooserIds` marks by seat
    // id the seats that play by the plain chooser; `firstBonus` is added to the points of first place (a run
    // of first places).
    static SeatView seatView(const TalvaneGameEngine& engine, const Player& seat,
                             const SeatKnowledge& knowledge, uint8_t plainChooserIds, int32_t firstBonus);
    // Hand bit of a suit card, or 0 for anything else.
    static uint64_t cardBit(const Card& c);
    // Index 0 or 1 of a Joker, or -1.
    static int32_t jokerIndex(const Card& c);
};

}  // namespace talvane
