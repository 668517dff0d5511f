// Digest of a seat's view.
#include "playingcards/strong/SeatView.hpp"

#include "playingcards/strong/FastRandom.hpp"

namespace talvane {

uint64_t SeatView::hash() const {
    uint64_t h = 0x51ED27A3C0FFEEull;
    auto add = [&h](uint64_t v) { h = FastRandom::mix(h, v); };
    const SimPosition& p = pos;
    add(static_cast<uint64_t>(p.n) | static_cast<uint64_t>(p.current) << 8 |
        static_cast<uint64_t>(p.dir & 0xFF) << 16 | static_cast<uint64_t>(self) << 24 |
        static_cast<uint64_t>(p.used) << 32 | static_cast<uint64_t>(hiddenJokers) << 40 |
        static_cast<uint64_t>(plainChooserMask) << 48);
    add(static_cast<uint64_t>(p.rules.nPass & 0xFF) | static_cast<uint64_t>(p.rules.tType) << 8 |
        static_cast<uint64_t>(p.rules.jkReType) << 16 | static_cast<uint64_t>(p.rules.jokerNum) << 24 |
        static_cast<uint64_t>(p.rules.rankModeUpdate) << 32);
    for (int32_t s = 0; s < 4; ++s)
        add(static_cast<uint64_t>(p.table[s]) | static_cast<uint64_t>(p.tunL[s]) << 16 |
            static_cast<uint64_t>(p.tunR[s]) << 24);
    add(p.hand[self]);
    add(p.jokers[self]);
    for (int32_t i = 0; i < p.n; ++i) {
        add(static_cast<uint64_t>(counts[i]) | static_cast<uint64_t>(p.passes[i] & 0xFF) << 8 |
            static_cast<uint64_t>(p.slot[i] & 0xFF) << 16 | static_cast<uint64_t>(points[i] & 0xFFFF) << 24);
        add(notHeld[i]);
    }
    add(static_cast<uint64_t>(p.done) | static_cast<uint64_t>(p.out) << 8 |
        static_cast<uint64_t>(jokerAt[0] & 0xFF) << 16 | static_cast<uint64_t>(jokerAt[1] & 0xFF) << 24 |
        static_cast<uint64_t>(p.pendingCount) << 32);
    for (int32_t i = 0; i < p.pendingCount; ++i)
        add(static_cast<uint64_t>(p.pending[i].joker) | static_cast<uint64_t>(p.pending[i].s) << 8 |
            static_cast<uint64_t>(p.pending[i].n) << 16 |
            static_cast<uint64_t>(p.pending[i].holder & 0xFF) << 24);
    return h;
}

// Three seats get 30, 10, 0; four get 30, 20, 5, 0; five get 30, 20, 10, 5, 0. First place is
// tested before last, so a single seat gets 30.
int32_t SeatView::slotPoints(int32_t slot, int32_t n) {
    if (slot == 0) return 30;
    if (n > 3 && slot == 1) return 20;
    if (slot == n - 1) return 0;
    if (n > 3 && slot == n - 2) return 5;
    return 10;
}

SeatView SeatView::of(const SimPosition& full, int32_t self, const uint64_t* notHeldBySeat,
                      const int8_t jokerTakenBy[2], uint8_t plainChooser, int32_t firstBonus) {
    SeatView v;
    v.pos = full;
    v.self = static_cast<int8_t>(self);
    v.plainChooserMask = plainChooser;
    const int32_t n = full.n;
    for (int32_t i = 0; i < n; ++i) {
        v.counts[i] = static_cast<int8_t>(full.cardCount(i));
        v.notHeld[i] = notHeldBySeat ? notHeldBySeat[i] : 0;
        v.points[i] = static_cast<int16_t>(slotPoints(i, n) + (i == 0 ? firstBonus : 0));
        if (i != self) {
            v.pos.hand[i] = 0;
            v.pos.jokers[i] = 0;
        }
    }
    uint8_t placed = static_cast<uint8_t>(full.used | full.jokers[self]);
    for (int32_t i = 0; i < full.pendingCount; ++i)
        placed = static_cast<uint8_t>(placed | (1u << full.pending[i].joker));
    for (int32_t j = 0; j < full.rules.jokerNum && j < 2; ++j) {
        if ((placed >> j) & 1u) continue;
        const int32_t at = jokerTakenBy ? jokerTakenBy[j] : -1;
        if (at >= 0 && at < n && at != self && !full.isDone(at))
            v.jokerAt[j] = static_cast<int8_t>(at);
        else
            v.hiddenJokers = static_cast<uint8_t>(v.hiddenJokers | (1u << j));
    }
    return v;
}

}  // namespace talvane
