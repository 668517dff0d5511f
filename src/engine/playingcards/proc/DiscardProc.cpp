// Playable-card search: 7-side and tunnel-side groups with 0, 1 or 2 Jokers, by bit tests on the table and
// hand.
#include "playingcards/proc/DiscardProc.hpp"

#include <bit>
#include <cstdint>

#include "playingcards/CardManager.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

namespace {

// Whether card n (1..13) of a suit joins the table's run from base (1, 7 or 13) with exactly k Jokers: none
// of the places from base towards n (n left out) is held, and the ones not on the table are exactly the k
// places next to n on base's side.
inline bool connects(uint32_t table, uint32_t held, int32_t n, int32_t k, int32_t base) {
    const uint32_t between = base < n ? (1u << n) - (1u << base) : base > n ? (2u << base) - (2u << n) : 0;
    if (held & between) return false;
    const uint32_t run = (1u << k) - 1;
    const uint32_t next = base < n ? run << (n - k) : run << (n + 1);
    return (between & ~table) == next;
}

}  // namespace

Card* DiscardProc::makeJokerCopy(const Card* joker, int32_t behaveNum, int32_t behaveSuit) {
    Card& copy = mJokerCopies[mCopyCount++];
    copy = Card::createJokerBehaveCard(joker->getNumber(), behaveNum, behaveSuit);
    return &copy;
}

void DiscardProc::makeDiscardableCardsLists(const CardList& hand, DiscardableCardsLists& out) {
    out.clear();
    mCopyCount = 0;
    mHandBits = {0, 0, 0, 0};
    mJokers = {nullptr, nullptr};
    mJokerCount = 0;
    uint64_t places = 0;
    for (Card* c : hand) {
        const int32_t n = c->getNumber(), s = c->getSuit();
        if (c->isJoker()) {
            if ((n == 1 || n == 2) && !mJokers[static_cast<size_t>(n - 1)])
                mJokers[static_cast<size_t>(n - 1)] = c;
        } else if (s >= 0 && s < 4 && n >= 1 && n <= 13) {
            mHandBits[static_cast<size_t>(s)] |= 1 << n;
            const size_t place = static_cast<size_t>((n - 1) * 4 + s);
            places |= uint64_t{1} << place;
            mByPlace[place] = c;
        }
    }
    // Joker 1 before Joker 2, whatever the hand's order.
    if (!mJokers[0]) std::swap(mJokers[0], mJokers[1]);
    mJokerCount = mJokers[1] ? 2 : mJokers[0] ? 1 : 0;
    // The rule only matters where a tunnel is open.
    const bool anyTunnel = mCardManager->isTunnel(0) || mCardManager->isTunnel(1) ||
                           mCardManager->isTunnel(2) || mCardManager->isTunnel(3);
    const bool tunnelOnly = anyTunnel && Rule::i().get(Rule::TUNNEL_TYPE) == Rule::TUNNEL_TYPE_ON;
    const auto& tables = mCardManager->getDiscardedCardsBitTbls();
    // Per suit: the tunnel's base (1 from a right tunnel, 13 from a left one, 0 for none) and whether the 7
    // side is closed by it.
    std::array<int32_t, 4> tunnelBase{};
    std::array<bool, 4> sevenClosed{};
    for (int32_t s = 0; s < 4; ++s) {
        const bool right = mCardManager->isTunnelRight(s), left = mCardManager->isTunnelLeft(s);
        tunnelBase[static_cast<size_t>(s)] = right ? 1 : left ? 13 : 0;
        sevenClosed[static_cast<size_t>(s)] = tunnelOnly && (right || left);
    }
    for (int32_t k = 0; k <= static_cast<int32_t>(mJokerCount); ++k) {
        std::vector<CardGroup>& slot = out.slot(static_cast<size_t>(k));
        for (uint64_t rest = places; rest; rest &= rest - 1) {
            const size_t place = static_cast<size_t>(std::countr_zero(rest));
            const int32_t n = static_cast<int32_t>(place / 4) + 1;
            const size_t s = place % 4;
            const uint32_t table = static_cast<uint32_t>(tables[s]),
                           held = static_cast<uint32_t>(mHandBits[s]);
            // A group at a tunnel's far end is listed twice.
            if (const int32_t base = tunnelBase[s]; base && connects(table, held, n, k, base)) {
                const size_t added =
                    addGroups(mByPlace[place], k, base == 1 ? n - k : n + 1, base == 1, slot);
                const size_t from = slot.size() - added;
                for (size_t i = 0; i < added; ++i)
                    slot.push_back(slot[from + i]);
                continue;
            }
            if (sevenClosed[s]) continue;
            // Behave numbers lie between c and the 7: n+1..n+k below the 7, n-k..n-1 above it.
            if (connects(table, held, n, k, 7))
                addGroups(mByPlace[place], k, n < 7 ? n + 1 : n - k, n > 7, slot);
        }
    }
}

size_t DiscardProc::addGroups(Card* c, int32_t k, int32_t b1, bool ascending, std::vector<CardGroup>& out) {
    auto finish = [&](std::array<Card*, CardGroup::MAX_CARDS> cards, size_t n) {
        // Insertion sort of at most three cards by rank with behave cards.
        for (size_t i = 1; i < n; ++i) {
            Card* x = cards[i];
            size_t j = i;
            while (j > 0 && (ascending ? cards[j - 1]->getRank(true) > x->getRank(true)
                                       : cards[j - 1]->getRank(true) < x->getRank(true))) {
                cards[j] = cards[j - 1];
                --j;
            }
            cards[j] = x;
        }
        CardGroup sorted;
        for (size_t i = 0; i < n; ++i)
            sorted.push(cards[i]);
        out.push_back(sorted);
    };
    const int32_t s = c->getSuit();
    if (k == 0) {
        finish({c}, 1);
        return 1;
    }
    if (k == 1) {
        for (size_t j = 0; j < mJokerCount; ++j)
            finish({c, makeJokerCopy(mJokers[j], b1, s)}, 2);
        return mJokerCount;
    }
    if (k == 2 && mJokerCount == 2) {
        Card* first = makeJokerCopy(mJokers[0], b1, s);
        finish({c, first, makeJokerCopy(mJokers[1], b1 + 1, s)}, 3);
        return 1;
    }
    return 0;
}

}  // namespace talvane
