// The rules of play on the compact position: list building as the playable-card search does it, plays,
// passes, forced plays and hand-overs of Jokers, finishing, putting seats out and the finishing order.
#include "playingcards/strong/SimPosition.hpp"

#include <bit>
#include <cstring>

namespace talvane {

// Plays the game on bit masks: bit n of table[s] is card n of suit s, and a hand keeps its four
// suits 16 bits apart. legalGroups lists the plays; playCurrent puts one through applyPlay, then
// finishTurn settles the Jokers it left pending and moves the turn on. A seat that runs out of
// suit cards goes through completion and then place, which fills slot, the finishing order.
// Whatever adds cards to the table calls updateTunnels afterwards, since open tunnels change which
// plays are legal.
void SimPosition::clear(int32_t seats, const Rules& r) {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    n = static_cast<int8_t>(seats);
    for (int8_t& s : slot)
        s = -1;
    dir = 1;
    rules = r;
}

// Walks from base past the cards on the table to the first gap f, then needs k Joker places and a
// held card behind them; 0 means no play. With 7 and 8 on the table, 10 held but not 9, base 7, d
// 1 and k 1, f is 9 and the result is 10. Holding the 9 as well gives 0, as a Joker may not stand
// for a card in the seat's own hand.
int32_t SimPosition::candidate(uint16_t table, uint16_t held, int32_t base, int32_t d, int32_t k) {
    int32_t f = base;
    while (f >= 1 && f <= 13 && (table & (1u << f)))
        f += d;
    if (f < 1 || f > 13) return 0;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t p = f + i * d;
        if (p < 1 || p > 13 || (table & (1u << p)) || (held & (1u << p))) return 0;
    }
    const int32_t c = f + k * d;
    if (c < 1 || c > 13 || !(held & (1u << c))) return 0;
    return c;
}

// slotEnd is cumulative: groups with k Jokers run from slotEnd[k - 1] (0 for k = 0) up to but not
// including slotEnd[k].
int32_t SimPosition::legalGroups(int32_t seat, SimMove* outMoves, int32_t slotEnd[SLOT_NUM]) const {
    const uint64_t h = hand[seat];
    const uint8_t jk = jokers[seat];
    const int32_t held = std::popcount(static_cast<unsigned>(jk));
    int32_t count = 0;
    for (int32_t k = 0; k < SLOT_NUM; ++k) {
        if (k > held) {
            slotEnd[k] = count;
            continue;
        }
        // Candidate cards in hand order (rank ascending, then suit): bit (n - 1) x 4 + s.
        uint64_t tunnelCards = 0, sevenCards = 0;
        int8_t tunnelDir[4] = {0, 0, 0, 0};
        for (int32_t s = 0; s < 4; ++s) {
            const uint16_t hs = static_cast<uint16_t>((h >> (16 * s)) & SUIT_BITS);
            if (!hs) continue;
            const uint16_t t = table[s];
            const bool hasTunnel = tunL[s] != 0 || tunR[s] != 0;
            if (tunR[s]) {
                if (int32_t c = candidate(t, hs, 1, 1, k)) {
                    // Card 10 of suit 2 is bit 9 x 4 + 2 = 38; the loop below turns it back with
                    // 38 / 4 + 1 and 38 % 4.
                    tunnelCards |= uint64_t{1} << ((c - 1) * 4 + s);
                    tunnelDir[s] = 1;
                }
            } else if (tunL[s]) {
                if (int32_t c = candidate(t, hs, 13, -1, k)) {
                    tunnelCards |= uint64_t{1} << ((c - 1) * 4 + s);
                    tunnelDir[s] = -1;
                }
            }
            // With tType 1 an open tunnel stops play outward from the seven in that suit.
            if (hasTunnel && rules.tType == 1) continue;
            if (int32_t c = candidate(t, hs, 7, -1, k)) sevenCards |= uint64_t{1} << ((c - 1) * 4 + s);
            if (int32_t c = candidate(t, hs, 7, 1, k)) sevenCards |= uint64_t{1} << ((c - 1) * 4 + s);
        }
        // The union makes a card reached by both routes a single group, and the tunnel mark then
        // decides its direction.
        for (uint64_t all = tunnelCards | sevenCards; all; all &= all - 1) {
            const int32_t b = std::countr_zero(all);
            SimMove m{};
            m.n = static_cast<int8_t>(b / 4 + 1);
            m.s = static_cast<int8_t>(b % 4);
            m.k = static_cast<int8_t>(k);
            m.tunnel = (tunnelCards >> b) & 1u;
            // A tunnel group's card may lie on either side of a run; its suit says which way the tunnel
            // grows.
            m.dir = m.tunnel ? tunnelDir[m.s] : (m.n < 7 ? -1 : 1);
            const int32_t start = count;
            if (k == 0) {
                outMoves[count++] = m;
            } else if (k == 1) {
                for (uint8_t j = 0; j < 2; ++j) {
                    if (!(jk & (1u << j))) continue;
                    m.jokers = static_cast<uint8_t>(1u << j);
                    outMoves[count++] = m;
                }
            } else {
                m.jokers = 3;
                outMoves[count++] = m;
            }
            if (m.tunnel) {
                // The end is fixed first because count grows during the copy. Listing the group
                // twice doubles its weight in specified()'s uniform draw.
                const int32_t end = count;
                for (int32_t i = start; i < end; ++i)
                    outMoves[count++] = outMoves[i];
            }
        }
        slotEnd[k] = count;
    }
    return count;
}

bool SimPosition::hasPlainGroup(int32_t seat) const {
    return (hand[seat] & plainFrontier()) != 0;
}

uint64_t SimPosition::plainFrontier() const {
    return plainFrontier(table, tunL, tunR, rules.tType);
}

// Looks at no hand: the result holds the cards that could be played without a Joker by whoever has
// them. Its tunnel rules must match legalGroups with k = 0, or hasPlainGroup would disagree with
// the list.
uint64_t SimPosition::plainFrontier(const uint16_t table[4], const int8_t tunL[4], const int8_t tunR[4],
                                    int32_t tType) {
    uint64_t f = 0;
    for (int32_t s = 0; s < 4; ++s) {
        const uint16_t t = table[s];
        auto edge = [&](int32_t base, int32_t d) {
            int32_t p = base;
            while (p >= 1 && p <= 13 && (t & (1u << p)))
                p += d;
            if (p >= 1 && p <= 13) f |= bit(s, p);
        };
        if (tunR[s])
            edge(1, 1);
        else if (tunL[s])
            edge(13, -1);
        if ((tunL[s] || tunR[s]) && tType == 1) continue;
        edge(7, -1);
        edge(7, 1);
    }
    return f;
}

int32_t SimPosition::cardCount(int32_t seat) const {
    return std::popcount(hand[seat]) + std::popcount(static_cast<unsigned>(jokers[seat]));
}

int32_t SimPosition::placeOf(int32_t seat) const {
    for (int32_t i = 0; i < n; ++i) {
        if (slot[i] == seat) return i;
    }
    return -1;
}

void SimPosition::toTable(int32_t s, int32_t num) {
    table[s] = static_cast<uint16_t>(table[s] | (1u << num));
}

// 254 is bits 1 to 7 and 16256 is bits 7 to 13. A full low side sets tunL, and play then comes
// down from 13; a full high side sets tunR, and play goes up from 1. Each is set only while the
// other is 0, so a suit gets one tunnel, tunL if both sides fill at once. The next call turns 1
// into 2; both count as open.
void SimPosition::updateTunnels() {
    if (rules.tType == 0) return;
    for (int32_t s = 0; s < 4; ++s) {
        const uint16_t b = table[s];
        if (tunR[s] == 0) {
            if (tunL[s] == 0)
                tunL[s] = (b & 254) == 254 ? 1 : 0;
            else if (tunL[s] == 1)
                tunL[s] = 2;
        }
        if (tunL[s] == 0) {
            if (tunR[s] == 0)
                tunR[s] = (b & 16256) == 16256 ? 1 : 0;
            else if (tunR[s] == 1)
                tunR[s] = 2;
        }
    }
}

void SimPosition::gameOver(int32_t seat) {
    used = static_cast<uint8_t>(used | jokers[seat]);
    jokers[seat] = 0;
    const uint64_t h = hand[seat];
    // Without suit cards the table does not change, so the tunnels must not move on a step.
    if (!h) return;
    for (int32_t s = 0; s < 4; ++s)
        table[s] = static_cast<uint16_t>(table[s] | ((h >> (16 * s)) & SUIT_BITS));
    hand[seat] = 0;
    updateTunnels();
}

// An empty hand finishes the seat, a hand of Jokers alone puts it out, and suit cards left change
// nothing. A seat that applyPlay has just put out was emptied by gameOver, so it takes the first
// branch with its out bit already set.
void SimPosition::completion(int32_t seat) {
    if (hand[seat] == 0 && jokers[seat] == 0) {
        done = static_cast<uint8_t>(done | (1u << seat));
        return;
    }
    if (hand[seat] != 0) return;
    out = static_cast<uint8_t>(out | (1u << seat));
    gameOver(seat);
    done = static_cast<uint8_t>(done | (1u << seat));
}

void SimPosition::place(int32_t seat) {
    ++doneCount;
    if (!isOut(seat)) {
        for (int32_t i = 0; i < n; ++i) {
            if (slot[i] < 0) {
                slot[i] = static_cast<int8_t>(seat);
                break;
            }
        }
    } else if (rules.rankModeUpdate) {
        // Inserts at the back and shifts earlier entries forward until a free slot absorbs the
        // last: A, -, -, B with C newly out becomes A, -, B, C. The other mode below gives A, -,
        // C, B.
        int8_t moving = static_cast<int8_t>(seat);
        for (int32_t i = n; i-- > 0;) {
            const int8_t was = slot[i];
            slot[i] = moving;
            moving = was;
            if (moving < 0) break;
        }
    } else {
        for (int32_t i = n; i-- > 0;) {
            if (slot[i] < 0) {
                slot[i] = static_cast<int8_t>(seat);
                break;
            }
        }
    }
    if (!isComplete()) return;
    // Seats still playing give up their cards and take the free slots from the front, in seat
    // order.
    for (int32_t p = 0; p < n; ++p) {
        if (isDone(p)) continue;
        gameOver(p);
        done = static_cast<uint8_t>(done | (1u << p));
        ++doneCount;
        for (int32_t i = 0; i < n; ++i) {
            if (slot[i] < 0) {
                slot[i] = static_cast<int8_t>(p);
                break;
            }
        }
    }
}

void SimPosition::applyPlay(const SimMove& m) {
    const int32_t seat = current;
    if (m.isPass()) {
        ++passes[seat];
        // With nPass 3 the fourth pass puts the seat out.
        if (rules.nPass >= 0 && passes[seat] > rules.nPass) {
            out = static_cast<uint8_t>(out | (1u << seat));
            gameOver(seat);
        }
    } else {
        hand[seat] &= ~bit(m.s, m.n);
        jokers[seat] = static_cast<uint8_t>(jokers[seat] & ~m.jokers);
        toTable(m.s, m.n);
        updateTunnels();
        for (int32_t i = 0; i < m.k; ++i) {
            Pending& p = pending[pendingCount++];
            p.joker = static_cast<int8_t>(m.jokerAt(i));
            p.s = m.s;
            p.n = static_cast<int8_t>(m.behave(i));
            p.holder = -1;
        }
    }
    completion(seat);
    if (isDone(seat)) place(seat);
}

// The seat holding the card that the Joker stands for must lay it. Finishing is left to answer(),
// since the Joker may still go into that hand.
bool SimPosition::forcedPlay() {
    Pending& p = pending[0];
    const uint64_t b = bit(p.s, p.n);
    for (int32_t seat = 0; seat < n; ++seat) {
        if (hand[seat] & b) {
            hand[seat] &= ~b;
            toTable(p.s, p.n);
            updateTunnels();
            p.holder = static_cast<int8_t>(seat);
            return true;
        }
    }
    return false;
}

void SimPosition::answer(bool take) {
    const Pending p = pending[0];
    pending[0] = pending[1];
    --pendingCount;
    const uint8_t j = static_cast<uint8_t>(1u << p.joker);
    if (take)
        jokers[p.holder] = static_cast<uint8_t>(jokers[p.holder] | j);
    else
        used = static_cast<uint8_t>(used | j);
    // Taking the Joker after laying the last suit card leaves only Jokers, so completion puts the
    // holder out; leaving it lets the seat finish normally if it holds no other Joker.
    if (!isDone(p.holder)) {
        completion(p.holder);
        if (isDone(p.holder)) place(p.holder);
    }
}

void SimPosition::finishTurn() {
    while (!isComplete() && pendingCount > 0) {
        if (pending[0].holder < 0) {
            // No hand has the card, so there is nobody to answer; continuing would repeat this
            // search for ever.
            if (!forcedPlay()) {
                pendingCount = 0;
                break;
            }
            continue;
        }
        answer(defaultTake());
    }
    if (isComplete()) return;
    pendingCount = 0;
    nextTurn();
}

void SimPosition::playCurrent(const SimMove& m) {
    applyPlay(m);
    finishTurn();
}

void SimPosition::nextTurn() {
    for (int32_t step = 0; step < n; ++step) {
        // Adding n keeps the index from going negative: from seat 0 with dir -1 and n 4, -1 + 4
        // gives 3. If all seats are done, the n steps end on the starting seat.
        current = static_cast<int8_t>(((current + dir) % n + n) % n);
        if (!isDone(current)) return;
    }
}

}  // namespace talvane
