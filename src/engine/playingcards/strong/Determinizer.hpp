// Deals the cards a seat cannot see to the other seats, at random but consistently with its view: each seat
// gets exactly its card count, no seat gets a card it is known not to hold, known Jokers stay where they are.
#pragma once

#include "playingcards/strong/FastRandom.hpp"
#include "playingcards/strong/SeatView.hpp"

namespace talvane {

class Determinizer {
  public:
    // Fills `out` with the view's position and one deal of the hidden cards. False when the view's counts do
    // not match its hidden cards (the position is then dealt as far as it goes, ignoring what passes showed).
    static bool deal(const SeatView& view, FastRandom& rng, SimPosition& out);

  private:
    static bool attempt(const SeatView& view, FastRandom& rng, SimPosition& out, bool useConstraints);
};

}  // namespace talvane
