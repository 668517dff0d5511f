// A seat's chooser: the strong search for a computer seat at "cpuLV" 2, otherwise the random choice among the
// playable groups (the uniform source is the engine's injected one). The human's automatic play is always the
// random choice.
#include "playingcards/AI.hpp"

#include <algorithm>
#include <cmath>

#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane {

CardList AI::getDiscardCards() {
    TalvaneGameEngine* engine = mCardManager->getGameEngine();
    if (mPlayer && StrongAI::isStrongSeat(*mPlayer)) {
        if (auto strong = engine->getStrongAI().choosePlay(*mPlayer, engine->isNestedCommand()))
            return *strong;
    }
    CardList choice = getSpecifiedCards();
    if (mPlayer && isPassList(choice)) engine->getStrongAI().notePlainPass(*mPlayer);
    return choice;
}

CardList AI::getSpecifiedCards() {
    const DiscardableCardsLists& lists = mCardManager->getDiscardableCardsLists();
    TalvaneGameEngine* engine = mCardManager->getGameEngine();
    for (size_t k = DiscardableCardsLists::SLOT_NUM; k-- > 0;) {
        if (lists.isNothing(k)) continue;
        const auto& slot = lists.slot(k);
        if (k > 0 && engine->nextRandom() < 0.5) continue;
        const double r = engine->nextRandom();
        size_t idx =
            static_cast<size_t>(std::floor(std::clamp(r, 0.0, 1.0) * static_cast<double>(slot.size())));
        idx = std::min(idx, slot.size() - 1);
        return slot[idx].toList();
    }
    return Card::getPathCards();
}

}  // namespace talvane
