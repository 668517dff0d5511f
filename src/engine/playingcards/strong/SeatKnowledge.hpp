// What the table has shown about hidden hands during the game under way, as any seat could have noted it:
// a seat of the plain chooser that passed held none of the cards then playable without Jokers, and a
// Joker taken at a hand-over is in the taker's hand until it is played again. Keyed by seat id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace talvane {

class SeatKnowledge {
  public:
    static constexpr int32_t MAX_IDS = 8;

    void reset();
    // The seat (by id) holds none of these suit cards (hand bits of SimPosition).
    void noteNotHeld(int32_t id, uint64_t cards);
    // Joker 0 ("J01") or 1 ("J02") went into the seat's hand at a hand-over.
    void noteJokerTaken(int32_t id, int32_t joker);
    uint64_t notHeld(int32_t id) const;
    // Seat id last seen taking the Joker, or -1.
    int32_t jokerTakenBy(int32_t joker) const;

  private:
    std::array<uint64_t, MAX_IDS> mNotHeld{};
    std::array<int32_t, 2> mJokerTakenBy{-1, -1};
};

}  // namespace talvane
