// Random deals of the hidden cards: the most constrained cards first, each to a seat drawn in proportion to
// the room it has left, so every consistent deal can come out.
#include "playingcards/strong/Determinizer.hpp"

#include <bit>
#include <utility>

namespace talvane {

namespace {
constexpr int32_t MAX_ATTEMPTS = 12;
}

bool Determinizer::attempt(const SeatView& v, FastRandom& rng, SimPosition& out, bool useConstraints) {
    out = v.pos;
    const int32_t n = v.pos.n;
    int32_t room[SimPosition::MAX_SEATS] = {};
    uint8_t open = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (i == v.self || v.pos.isDone(i)) continue;
        room[i] = v.counts[i];
        for (int32_t j = 0; j < 2; ++j) {
            if (v.jokerAt[j] == i) {
                out.jokers[i] = static_cast<uint8_t>(out.jokers[i] | (1u << j));
                --room[i];
            }
        }
        if (room[i] > 0) open = static_cast<uint8_t>(open | (1u << i));
    }
    // Hidden cards: suit cards neither on the table, in the own hand nor behind a pending Joker's forced play
    // (that card is still in a hand), and the Jokers whose holder is unknown.
    uint64_t tableBits = 0;
    for (int32_t s = 0; s < 4; ++s)
        tableBits |= static_cast<uint64_t>(v.pos.table[s]) << (16 * s);
    const uint64_t hidden = SimPosition::ALL_SUIT_CARDS & ~tableBits & ~v.pos.hand[v.self];
    // Cards with their allowed seats; constrained ones (fewer allowed seats) are dealt first.
    int8_t cards[56];
    uint8_t allowed[56];
    int32_t count = 0;
    for (uint64_t h = hidden; h; h &= h - 1) {
        const int32_t b = std::countr_zero(h);
        uint8_t a = open;
        if (useConstraints) {
            for (int32_t i = 0; i < n; ++i) {
                if ((v.notHeld[i] >> b) & 1u) a = static_cast<uint8_t>(a & ~(1u << i));
            }
        }
        cards[count] = static_cast<int8_t>(b);
        allowed[count++] = a;
    }
    for (int32_t j = 0; j < 2; ++j) {
        if (!((v.hiddenJokers >> j) & 1u)) continue;
        cards[count] = static_cast<int8_t>(64 + j);
        allowed[count++] = open;
    }
    // Shuffle, then a stable pass that moves the constrained cards to the front.
    for (int32_t i = count - 1; i > 0; --i) {
        const int32_t r = static_cast<int32_t>(rng.below(static_cast<uint32_t>(i + 1)));
        std::swap(cards[i], cards[r]);
        std::swap(allowed[i], allowed[r]);
    }
    int8_t ordered[56];
    uint8_t orderedAllowed[56];
    int32_t m = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < count; ++i) {
            const bool constrained = allowed[i] != open;
            if (constrained == (pass == 0)) {
                ordered[m] = cards[i];
                orderedAllowed[m++] = allowed[i];
            }
        }
    }
    bool ok = true;
    for (int32_t i = 0; i < m; ++i) {
        uint8_t a = orderedAllowed[i];
        int32_t total = 0;
        for (uint8_t x = a; x; x = static_cast<uint8_t>(x & (x - 1)))
            total += room[std::countr_zero(x)];
        if (total <= 0) {
            ok = false;
            continue;
        }
        int32_t r = static_cast<int32_t>(rng.below(static_cast<uint32_t>(total)));
        int32_t seat = -1;
        for (uint8_t x = a; x; x = static_cast<uint8_t>(x & (x - 1))) {
            const int32_t s = std::countr_zero(x);
            if (r < room[s]) {
                seat = s;
                break;
            }
            r -= room[s];
        }
        --room[seat];
        if (ordered[i] >= 64)
            out.jokers[seat] = static_cast<uint8_t>(out.jokers[seat] | (1u << (ordered[i] - 64)));
        else
            out.hand[seat] |= uint64_t{1} << ordered[i];
    }
    for (int32_t i = 0; i < n; ++i) {
        if (room[i] != 0) ok = false;
    }
    return ok;
}

bool Determinizer::deal(const SeatView& view, FastRandom& rng, SimPosition& out) {
    if (view.perfect) {
        out = view.pos;
        return true;
    }
    for (int32_t i = 0; i < MAX_ATTEMPTS; ++i) {
        if (attempt(view, rng, out, true)) return true;
    }
    return attempt(view, rng, out, false);
}

}  // namespace talvane
