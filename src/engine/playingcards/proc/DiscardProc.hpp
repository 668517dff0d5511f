// Builds every legal play of the current seat (the playable-card lists) from its hand and the table.
#pragma once

#include <array>
#include <deque>

#include "playingcards/Card.hpp"
#include "playingcards/proc/DiscardableCardsLists.hpp"

namespace talvane {

class CardManager;

class DiscardProc {
  public:
    explicit DiscardProc(CardManager* cardManager) : mCardManager(cardManager) {}

    // hand: the seat's cards sorted by rank ascending. Fills out (cleared first).
    void makeDiscardableCardsLists(const CardList& hand, DiscardableCardsLists& out);

  private:
    bool validateCardsConnect(int32_t n, int32_t s, int32_t k, int32_t base) const;
    void createCardsList7(Card* c, int32_t k, std::vector<CardGroup>& out);
    void createCardsListTunnel(Card* c, int32_t k, std::vector<CardGroup>& out);
    // Groups of c with k Jokers whose behave numbers run from b1 upward; sorted ascending or descending.
    void createCardsListRoot(Card* c, int32_t k, int32_t b1, bool ascending, std::vector<CardGroup>& out);
    Card* makeJokerCopy(const Card* joker, int32_t behaveNum, int32_t behaveSuit);

    CardManager* mCardManager;
    // Per suit: bit n set when the seat holds card n of that suit.
    std::array<int32_t, 4> mHandBits{};
    std::array<Card*, 2> mJokers{};
    size_t mJokerCount = 0;
    // Temporary Joker copies of the current lists; valid until the next build.
    std::deque<Card> mJokerCopies;
    std::vector<CardGroup> mScratch;
};

}  // namespace talvane
