// GameSkipAnimation: marks the human finished and asks the scene for the skip.
#include "game/view/animation/GameSkipAnimation.hpp"

#include "game/GameScene.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"

namespace talvane {

void GameSkipAnimation::execute() {
    GameScene* scene = mGameViewManager();
    auto info = gameInfo();
    if (scene && info && !info->isGameComplete && info->playerIsComplete) {
        auto human = scene->getPlayerViewManager()->getHumanPlayer();
        if (human && human->mId == info->playerId) {
            scene->turnLoop().setHumanPlayerComplete(true);
            scene->turnLoop().doGameSkip();
        }
    }
    end();
}

}  // namespace talvane
