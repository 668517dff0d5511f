// DiscardJokerBehaveAnimation: one card flight and the tunnels it opens.
#include "game/view/animation/DiscardJokerBehaveAnimation.hpp"

#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"

namespace talvane {

void DiscardJokerBehaveAnimation::execute() {
    AnimationHost* scene = host();
    auto data = RecvDataDiscardJokerBehave::get(param().recvData);
    auto player = scene && data ? scene->getPlayerViewManager()->getPlayerById(data->playerId) : nullptr;
    auto view =
        player ? scene->getCardViewManager()->getCardViewFromString(data->jokerBehaveCardStr, true) : nullptr;
    if (!view) {
        end();
        return;
    }
    auto root = createTimelineRoot("DiscardJokerBehaveAnimation");
    auto steps = std::make_shared<TimeLineCustom>("DiscardJokerBehaveAnimation:steps");
    steps->appendWait(0.01, 0.01);
    steps->append(mAnimationManager->mDiscardAnimation->createDiscardCardsTimeline({view}, *player));
    mAnimationManager->mDiscardAnimation->markWhenLanded(*steps, {data->jokerBehaveCardStr});
    if (data->gameInfo) {
        if (auto tunnel = mAnimationManager->mTunnelAnimation->getUpdateTunnelTFTimeline(*data->gameInfo)) {
            steps->append(tunnel);
        }
    }
    root->append(steps);
    playRoot(root);
}

}  // namespace talvane
