// Builds every legal play of the current seat (the playable-card lists) from its hand and the table.
#pragma once

#include <array>
#include <cstdint>

#include "playingcards/Card.hpp"
#include "playingcards/proc/DiscardableCardsLists.hpp"

namespace talvane {

class CardManager;

class DiscardProc {
  public:
    explicit DiscardProc(CardManager* cardManager) : mCardManager(cardManager) {}

    // hand: the seat's cards in any order, each at most once. Fills out (cleared first) in the order of a
    // hand sorted by rank ascending, then suit.
    void makeDiscardableCardsLists(const CardList& hand, DiscardableCardsLists& out);

  private:
    // Every suit card of the deck, by place (number - 1) x 4 + suit: ascending places are the hand's sort
    // order.
    static constexpr size_t PLACES = 52;
    // A group uses at most two copies, and a card gives at most two groups with one Joker and one with two.
    static constexpr size_t MAX_COPIES = PLACES * 4;

    // Groups of c with k Jokers whose behave numbers run from b1 upward; sorted ascending or descending.
    // Appended to out; returns how many.
    size_t addGroups(Card* c, int32_t k, int32_t b1, bool ascending, std::vector<CardGroup>& out);
    Card* makeJokerCopy(const Card* joker, int32_t behaveNum, int32_t behaveSuit);

    CardManager* mCardManager;
    // Per suit: bit n set when the seat holds card n of that suit.
    std::array<int32_t, 4> mHandBits{};
    std::array<Card*, PLACES> mByPlace{};
    std::array<Card*, 2> mJokers{};
    size_t mJokerCount = 0;
    // Temporary Joker copies of the current lists; valid until the next build.
    std::array<Card, MAX_COPIES> mJokerCopies{};
    size_t mCopyCount = 0;
};

}  // namespace talvane
