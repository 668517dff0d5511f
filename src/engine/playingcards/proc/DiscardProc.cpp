// Playable-card search: 7-side and tunnel-side groups with 0, 1 or 2 Jokers.
#include "playingcards/proc/DiscardProc.hpp"

#include <algorithm>
#include <cstdlib>

#include "playingcards/CardManager.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

Card* DiscardProc::makeJokerCopy(const Card* joker, int32_t behaveNum, int32_t behaveSuit) {
    mJokerCopies.push_back(Card::createJokerBehaveCard(joker->getNumber(), behaveNum, behaveSuit));
    return &mJokerCopies.back();
}

void DiscardProc::makeDiscardableCardsLists(const CardList& hand, DiscardableCardsLists& out) {
    out.clear();
    mJokerCopies.clear();
    mHandBits = {0, 0, 0, 0};
    mJokerCount = 0;
    for (Card* c : hand) {
        if (!c->isJoker() && c->getSuit() >= 0 && c->getSuit() < 4 && c->getNumber() >= 1 && c->getNumber() <= 13)
            mHandBits[static_cast<size_t>(c->getSuit())] |= 1 << c->getNumber();
    }
    for (int32_t jn = 1; jn <= 2; ++jn) {
        Card* j = CardManager::findCard(jn, Card::CARD_SUIT_JOKER, hand);
        if (j) mJokers[mJokerCount++] = j;
    }
    const int32_t tType = Rule::i().get(Rule::TUNNEL_TYPE);
    for (int32_t k = 0; k <= static_cast<int32_t>(mJokerCount); ++k) {
        std::vector<CardGroup>& slot = out.slot(static_cast<size_t>(k));
        for (Card* c : hand) {
            if (c->isJoker() || c->getSuit() < 0 || c->getSuit() > 3) continue;
            mScratch.clear();
            createCardsListTunnel(c, k, mScratch);
            if (!mScratch.empty()) {
                slot.insert(slot.end(), mScratch.begin(), mScratch.end());
                slot.insert(slot.end(), mScratch.begin(), mScratch.end());
                continue;
            }
            if (mCardManager->isTunnel(c->getSuit()) && tType == Rule::TUNNEL_TYPE_ON) continue;
            createCardsList7(c, k, slot);
        }
    }
}

bool DiscardProc::validateCardsConnect(int32_t n, int32_t s, int32_t k, int32_t base) const {
    const int32_t table = mCardManager->getDiscardedCardsBitTbls()[static_cast<size_t>(s)];
    const int32_t held = mHandBits[static_cast<size_t>(s)];
    const int32_t step = base > n ? -1 : 1;
    int32_t m = k;
    for (int32_t p = base; p != n; p += step) {
        if (held & (1 << p)) return false;
        if (!(table & (1 << p))) {
            if (std::abs(p - n) > k) return false;
            --m;
        }
    }
    return m == 0;
}

void DiscardProc::createCardsList7(Card* c, int32_t k, std::vector<CardGroup>& out) {
    const int32_t n = c->getNumber();
    if (!validateCardsConnect(n, c->getSuit(), k, 7)) return;
    // Behave numbers lie between c and the 7: n+1..n+k below the 7, n-k..n-1 above it.
    const int32_t b1 = n < 7 ? n + 1 : n - k;
    createCardsListRoot(c, k, b1, n > 7, out);
}

void DiscardProc::createCardsListTunnel(Card* c, int32_t k, std::vector<CardGroup>& out) {
    const int32_t s = c->getSuit();
    const int32_t n = c->getNumber();
    if (mCardManager->isTunnelRight(s)) {
        if (!validateCardsConnect(n, s, k, 1)) return;
        createCardsListRoot(c, k, n - k, true, out);
    } else if (mCardManager->isTunnelLeft(s)) {
        if (!validateCardsConnect(n, s, k, 13)) return;
        createCardsListRoot(c, k, n + 1, false, out);
    }
}

void DiscardProc::createCardsListRoot(Card* c, int32_t k, int32_t b1, bool ascending, std::vector<CardGroup>& out) {
    auto finish = [&](const CardGroup& g) {
        // Insertion sort of at most three cards by rank with behave cards.
        std::array<Card*, CardGroup::MAX_CARDS> cards{};
        const size_t n = g.size();
        for (size_t i = 0; i < n; ++i) {
            Card* x = g[i];
            size_t j = i;
            while (j > 0 && (ascending ? cards[j - 1]->getRank(true) > x->getRank(true)
                                       : cards[j - 1]->getRank(true) < x->getRank(true))) {
                cards[j] = cards[j - 1];
                --j;
            }
            cards[j] = x;
        }
        CardGroup sorted;
        for (size_t i = 0; i < n; ++i) sorted.push(cards[i]);
        out.push_back(sorted);
    };
    const int32_t s = c->getSuit();
    if (k == 0) {
        CardGroup g;
        g.push(c);
        finish(g);
    } else if (k == 1) {
        for (size_t j = 0; j < mJokerCount; ++j) {
            CardGroup g;
            g.push(c);
            g.push(makeJokerCopy(mJokers[j], b1, s));
            finish(g);
        }
    } else if (k == 2 && mJokerCount == 2) {
        CardGroup g;
        g.push(c);
        g.push(makeJokerCopy(mJokers[0], b1, s));
        g.push(makeJokerCopy(mJokers[1], b1 + 1, s));
        finish(g);
    }
}

}  // namespace talvane
