// Discard7Animation: the 7s, one after the other.
#include "game/view/animation/Discard7Animation.hpp"

#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"

namespace talvane {

void Discard7Animation::execute() {
    AnimationHost* scene = host();
    auto data = RecvDataDiscard7::get(param().recvData);
    if (!scene || !data) {
        end();
        return;
    }
    auto root = createTimelineRoot("Discard7Animation");
    root->appendWait(0.01, 0.2);
    for (std::size_t i = 0; i < data->playerIds.size() && i < data->cardStrs.size(); ++i) {
        auto view = scene->getCardViewManager()->getCardViewFromString(data->cardStrs[i], true);
        auto player = scene->getPlayerViewManager()->getPlayerById(data->playerIds[i]);
        if (!view || !player) continue;
        root->append(
            mAnimationManager->mDiscardAnimation->createDiscardCardsTimeline({view}, *player, false));
    }
    playRoot(root);
}

}  // namespace talvane
