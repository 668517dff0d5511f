// A seat's chooser: the strong search for a computer seat at "cpuLV" 2, otherwise the plain chooser's random
// choice among the playable groups (the uniform source is the engine's injected one). The human's automatic
// play is always the plain chooser's.
#include "playingcards/AI.hpp"

#include <algorithm>
#include <cmath>

#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane {

CardList AI::getDiscardCards() {
    const CardGroup* g = chooseGroup();
    return g ? g->toList() : Card::getPathCards();
}

const CardGroup* AI::chooseGroup() {
    TalvaneGameEngine* engine = mCardManager->getGameEngine();
    StrongAI& strongAI = engine->getStrongAI();
    if (mPlayer && strongAI.playsStrong(*mPlayer)) {
        if (auto strong = strongAI.chooseGroup(*mPlayer, engine->isNestedCommand())) return *strong;
    }
    const CardGroup* choice = plainChoice();
    if (mPlayer && !choice) strongAI.notePlainPass(*mPlayer);
    return choice;
}

const CardGroup* AI::plainChoice() {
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
        return &slot[idx];
    }
    return nullptr;
}

}  // namespace talvane
