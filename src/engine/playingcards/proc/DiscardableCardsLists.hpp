// The current seat's playable groups in three slots by the number of Jokers they use (0, 1, 2).
// A slot is either nothing or a non-empty list; the vectors keep their capacity between turns.
#pragma once

#include <array>
#include <vector>

#include "playingcards/proc/CardGroup.hpp"

namespace talvane {

class DiscardableCardsLists {
  public:
    static constexpr size_t SLOT_NUM = 3;

    void clear() {
        for (auto& s : mSlots) s.clear();
    }
    // Nothing is an empty slot.
    bool isNothing(size_t k) const { return mSlots[k].empty(); }
    const std::vector<CardGroup>& slot(size_t k) const { return mSlots[k]; }
    std::vector<CardGroup>& slot(size_t k) { return mSlots[k]; }

  private:
    std::array<std::vector<CardGroup>, SLOT_NUM> mSlots;
};

}  // namespace talvane
