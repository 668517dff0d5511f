// How seats play inside the search's playouts: the plain chooser exactly (random group, most Jokers
// first, each Joker slot in one case out of two), or a quick greedy player for seats whose play is not known.
#pragma once

#include <cstdint>

#include "playingcards/strong/FastRandom.hpp"
#include "playingcards/strong/SimPosition.hpp"

namespace talvane {

class PlayoutPolicy {
  public:
    // Upper bound of turns in one playout; a playout that reaches it is scored by the cards left.
    static constexpr int32_t MAX_TURNS = 800;

    // The plain chooser's play for the current seat.
    static SimMove plainChooser(const SimPosition& p, FastRandom& rng);
    // A greedy play for the current seat: plays that lead on to its own cards first, Jokers kept for when
    // nothing else goes or the hand is nearly done, never a pass while a play is left.
    static SimMove greedy(const SimPosition& p, FastRandom& rng);
    // Plays p on until `self` has its final slot (or the game ends), the seats in `plainChooserMask` by the
    // plain chooser and all others greedily. Returns the slot of self; adds the turns played to `turns`.
    static int32_t playout(SimPosition& p, int32_t self, uint8_t plainChooserMask, FastRandom& rng,
                           int64_t& turns);
};

}  // namespace talvane
