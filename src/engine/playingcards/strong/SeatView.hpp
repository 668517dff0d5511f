// Everything one seat may know when it decides: its own hand, the table, tunnels, card and pass counts, the
// finishing order, the rules, out-of-play Jokers and what earlier plays revealed. Other seats' hands are
// empty in `pos`; only their sizes and constraints are kept.
#pragma once

#include <cstdint>

#include "playingcards/strong/SimPosition.hpp"

namespace talvane {

struct SeatView {
    SimPosition pos;
    int8_t self = 0;
    // Cards in each seat's hand (Jokers included).
    int8_t counts[SimPosition::MAX_SEATS] = {};
    // Suit cards a seat is known not to hold.
    uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    // Seat index known to hold each Joker, or -1.
    int8_t jokerAt[2] = {-1, -1};
    // Jokers in other seats' hands whose holder is unknown.
    uint8_t hiddenJokers = 0;
    // Seats that play by the plain (random) chooser.
    uint8_t plainChooserMask = 0;
    // Points the seat gets for each finishing slot (slot 0 is first place).
    int16_t points[SimPosition::MAX_SEATS] = {};

    // A digest of every field, so equal views seed equal searches.
    uint64_t hash() const;

    // The view of seat `self` of a whole position: its own hand and everything public; the other hands only
    // by their sizes. `notHeldBySeat` and `jokerTakenBy` are what earlier plays showed (by seat index; -1 for
    // a Joker nobody was seen taking); `plainChooser` marks the seats of the plain chooser; `firstBonus` is
    // added to first place's points.
    static SeatView of(const SimPosition& full, int32_t self, const uint64_t* notHeldBySeat,
                       const int8_t jokerTakenBy[2], uint8_t plainChooser, int32_t firstBonus);
    // Points of a finishing slot with n seats, by its rank name: 30, 20, 10, 5 or 0.
    static int32_t slotPoints(int32_t slot, int32_t n);
};

}  // namespace talvane
