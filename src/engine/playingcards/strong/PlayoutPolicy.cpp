// Playout players and the playout loop.
#include "playingcards/strong/PlayoutPolicy.hpp"

#include <bit>

namespace talvane {

SimMove PlayoutPolicy::plainChooser(const SimPosition& p, FastRandom& rng) {
    SimMove groups[SimPosition::MAX_GROUPS];
    int32_t slotEnd[SimPosition::SLOT_NUM];
    p.legalGroups(p.current, groups, slotEnd);
    const int32_t limit = p.rules.jokerNum < 2 ? p.rules.jokerNum : 2;
    for (int32_t k = limit; k >= 0; --k) {
        const int32_t begin = k == 0 ? 0 : slotEnd[k - 1];
        const int32_t size = slotEnd[k] - begin;
        if (size <= 0) continue;
        if (k > 0 && rng.coin()) continue;
        return groups[begin + static_cast<int32_t>(rng.below(static_cast<uint32_t>(size)))];
    }
    return SimMove{};
}

namespace {

// Own cards of the suit beyond card n in direction d, and whether the next card is the seat's own.
int32_t greedyScore(const SimPosition& p, int32_t seat, const SimMove& m) {
    const uint16_t own = static_cast<uint16_t>((p.hand[seat] >> (16 * m.s)) & SimPosition::SUIT_BITS);
    const int32_t next = m.n + m.dir;
    int32_t score = 0;
    uint16_t beyond = 0;
    if (m.dir > 0)
        beyond = static_cast<uint16_t>(own & ~((2u << m.n) - 1));
    else
        beyond = static_cast<uint16_t>(own & ((1u << m.n) - 1));
    score += 2 * std::popcount(static_cast<unsigned>(beyond));
    if (next >= 1 && next <= 13) {
        if (own & (1u << next))
            score += 8;
        else if (!(p.table[m.s] & (1u << next)))
            score -= 6;
    }
    return score;
}

}  // namespace

SimMove PlayoutPolicy::greedy(const SimPosition& p, FastRandom& rng) {
    SimMove groups[SimPosition::MAX_GROUPS];
    int32_t slotEnd[SimPosition::SLOT_NUM];
    const int32_t seat = p.current;
    const int32_t count = p.legalGroups(seat, groups, slotEnd);
    if (count == 0) return SimMove{};
    const int32_t jokersHeld = std::popcount(static_cast<unsigned>(p.jokers[seat]));
    const int32_t suitCards = std::popcount(p.hand[seat]);
    // Jokers go first when the hand is about to run out of suit cards to carry them.
    const bool jokersFirst = jokersHeld > 0 && suitCards <= jokersHeld + 1 && count > slotEnd[0];
    int32_t begin = 0, end = slotEnd[0];
    if (jokersFirst || end == 0) {
        begin = slotEnd[0];
        end = count;
    }
    int32_t best = -1, bestScore = -1000000;
    for (int32_t i = begin; i < end; ++i) {
        const int32_t s = greedyScore(p, seat, groups[i]) * 16 + static_cast<int32_t>(rng.below(16)) +
                          (jokersFirst ? groups[i].k * 64 : 0);
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    return groups[best];
}

int32_t PlayoutPolicy::playout(SimPosition& p, int32_t self, uint8_t plainChooserMask, FastRandom& rng,
                               int64_t& turns) {
    int32_t t = 0;
    // In "rankMode ndu" a placed seat keeps its slot; otherwise later outs may still move it.
    while (!p.isComplete() && t < MAX_TURNS) {
        if (!p.rules.rankModeUpdate && p.isDone(self)) break;
        const SimMove m = ((plainChooserMask >> p.current) & 1u) ? plainChooser(p, rng) : greedy(p, rng);
        p.playCurrent(m);
        ++t;
    }
    turns += t;
    const int32_t slot = p.placeOf(self);
    if (slot >= 0) return slot;
    // Unfinished at the turn limit: ranked by cards left among the seats still playing, after those placed.
    int32_t before = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        if (p.slot[i] >= 0 && !p.isOut(p.slot[i])) ++before;
    }
    const int32_t mine = p.cardCount(self);
    for (int32_t i = 0; i < p.n; ++i) {
        if (i != self && !p.isDone(i) && p.cardCount(i) < mine) ++before;
    }
    return before < p.n ? before : p.n - 1;
}

}  // namespace talvane
