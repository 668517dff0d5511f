// GameSkipAnimation: marks the human finished and asks the scene for the skip.
#include "game/view/animation/GameSkipAnimation.hpp"

#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"

namespace talvane {

void GameSkipAnimation::execute() {
    AnimationHost* scene = host();
    auto info = gameInfo();
    if (scene && info && !info->isGameComplete && info->playerIsComplete) {
        auto human = scene->getPlayerViewManager()->getHumanPlayer();
        if (human && human->mId == info->playerId) {
            scene->skipAfterHumanFinished();
        }
    }
    end();
}

}  // namespace talvane
