// Public facts about hidden hands, collected as the game goes.
#include "playingcards/strong/SeatKnowledge.hpp"

namespace talvane {

// Keeps facts about hidden hands until reset: a seat's card masks are OR-ed together, while a
// Joker's newest taker replaces the one before.
void SeatKnowledge::reset() {
    mNotHeld.fill(0);
    mJokerTakenBy = {-1, -1};
}

void SeatKnowledge::noteNotHeld(int32_t id, uint64_t cards) {
    if (id >= 0 && id < MAX_IDS) mNotHeld[static_cast<size_t>(id)] |= cards;
}

void SeatKnowledge::noteJokerTaken(int32_t id, int32_t joker) {
    if (joker == 0 || joker == 1) mJokerTakenBy[static_cast<size_t>(joker)] = id;
}

// An id out of range gives 0, which rules out no card when hands are dealt.
uint64_t SeatKnowledge::notHeld(int32_t id) const {
    return id >= 0 && id < MAX_IDS ? mNotHeld[static_cast<size_t>(id)] : 0;
}

int32_t SeatKnowledge::jokerTakenBy(int32_t joker) const {
    return joker == 0 || joker == 1 ? mJokerTakenBy[static_cast<size_t>(joker)] : -1;
}

}  // namespace talvane
