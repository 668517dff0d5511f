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
    // Seats that play by the specified (random) chooser.
    uint8_t specifiedMask = 0;
    // Points the seat gets for each finishing slot (slot 0 is first place).
    int16_t points[SimPosition::MAX_SEATS] = {};

    // A digest of every field, so equal views seed equal searches.
    uint64_t hash() const;
};

}  // namespace talvane
