// Random choice among the playable groups; the uniform source is the engine's injected one.
#include "playingcards/AI.hpp"

#include <algorithm>
#include <cmath>

#include "playingcards/CardManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"

namespace talvane {

CardList AI::getDiscardCards() {
    (void)mPlayer;
    const DiscardableCardsLists& lists = mCardManager->getDiscardableCardsLists();
    TalvaneGameEngine* engine = mCardManager->getGameEngine();
    for (size_t k = DiscardableCardsLists::SLOT_NUM; k-- > 0;) {
        if (lists.isNothing(k)) continue;
        const auto& slot = lists.slot(k);
        if (k > 0 && engine->nextRandom() < 0.5) continue;
        const double r = engine->nextRandom();
        size_t idx = static_cast<size_t>(std::floor(std::clamp(r, 0.0, 1.0) * static_cast<double>(slot.size())));
        idx = std::min(idx, slot.size() - 1);
        return slot[idx].toList();
    }
    return Card::getPathCards();
}

}  // namespace talvane
