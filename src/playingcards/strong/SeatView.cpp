// Digest of a seat's view.
#include "playingcards/strong/SeatView.hpp"

#include "playingcards/strong/FastRandom.hpp"

namespace talvane {

// Condenses a seat's view into one 64-bit number by packing small fields side by side into words
// and folding each word into a running value. Table, own hand, per-seat facts and pending Jokers
// go in one after another, so a field added to the view must be added here as well to influence
// the result.
uint64_t SeatView::hash() const {
    uint64_t h = 0x51ED27A3C0FFEEull;
    auto add = [&h](uint64_t v) { h = FastRandom::mix(h, v); };
    const SimPosition& p = pos;
    // dir can be -1, and widening it unmasked would set all the higher bits and drown the fields
    // above it. Masked, it is 255 and stays within bits 16 to 23.
    add(static_cast<uint64_t>(p.n) | static_cast<uint64_t>(p.current) << 8 | static_cast<uint64_t>(p.dir & 0xFF) << 16 |
        static_cast<uint64_t>(self) << 24 | static_cast<uint64_t>(p.used) << 32 |
        static_cast<uint64_t>(hiddenJokers) << 40 | static_cast<uint64_t>(specifiedMask) << 48);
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
        // notHeld needs all 64 bits, so it gets a word of its own.
        add(notHeld[i]);
    }
    add(static_cast<uint64_t>(p.done) | static_cast<uint64_t>(p.out) << 8 |
        static_cast<uint64_t>(jokerAt[0] & 0xFF) << 16 | static_cast<uint64_t>(jokerAt[1] & 0xFF) << 24 |
        static_cast<uint64_t>(p.pendingCount) << 32);
    for (int32_t i = 0; i < p.pendingCount; ++i)
        add(static_cast<uint64_t>(p.pending[i].joker) | static_cast<uint64_t>(p.pending[i].s) << 8 |
            static_cast<uint64_t>(p.pending[i].n) << 16 | static_cast<uint64_t>(p.pending[i].holder & 0xFF) << 24);
    return h;
}

}  // namespace talvane
