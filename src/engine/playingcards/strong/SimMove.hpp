// One play of the internal rule simulation: a suit card with 0, 1 or 2 Jokers, or a pass. Trivial, so arrays
// of it cost nothing to declare; SimMove{} is the pass.
#pragma once

#include <cstdint>

namespace talvane {

struct SimMove {
    // Number 1..13 of the suit card; 0 for a pass.
    int8_t n;
    int8_t s;
    // Jokers used, and which: bit 0 "J01", bit 1 "J02".
    int8_t k;
    uint8_t jokers;
    // Outward direction of the play: +1 toward the king (the Jokers stand below n), -1 toward the ace.
    int8_t dir;
    // Listed as a tunnel group (the playable lists hold such a group twice).
    bool tunnel;

    bool isPass() const { return n == 0; }
    // Behave number of the i-th Joker of the group in table order (the one nearest the base first).
    int32_t behave(int32_t i) const { return n - dir * (k - i); }
    // The Joker (0 for "J01", 1 for "J02") that stands i-th in table order.
    int32_t jokerAt(int32_t i) const {
        if (k == 1) return (jokers & 1) ? 0 : 1;
        // Two Jokers: "J01" takes the lower behave number.
        const bool firstIsLower = behave(0) < behave(1);
        return (i == 0) == firstIsLower ? 0 : 1;
    }
    bool operator==(const SimMove& o) const {
        return n == o.n && s == o.s && k == o.k && jokers == o.jokers && dir == o.dir;
    }
};

}  // namespace talvane
