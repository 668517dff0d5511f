// One candidate play: a suit card and up to two temporary Joker copies carrying their behave cards.
#pragma once

#include <array>
#include <cstdint>

#include "playingcards/Card.hpp"

namespace talvane {

class CardGroup {
  public:
    static constexpr size_t MAX_CARDS = 3;

    void push(Card* c) { mCards[mSize++] = c; }
    size_t size() const { return mSize; }
    Card* operator[](size_t i) const { return mCards[i]; }
    Card* const* begin() const { return mCards.data(); }
    Card* const* end() const { return mCards.data() + mSize; }
    CardList toList() const { return CardList(begin(), end()); }

  private:
    std::array<Card*, MAX_CARDS> mCards{};
    uint8_t mSize = 0;
};

}  // namespace talvane
