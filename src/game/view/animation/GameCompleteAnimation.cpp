// GameCompleteAnimation: the score report, then the list is held until reset.
#include "game/view/animation/GameCompleteAnimation.hpp"

#include "game/GameScene.hpp"

namespace talvane {

void GameCompleteAnimation::execute() {
    auto info = gameInfo();
    if (!info || !info->isGameComplete) {
        end();
        return;
    }
    if (GameScene* scene = mGameViewManager()) scene->reportTotalScore();
    // Deliberately no end(): the list stays in progress until the manager is reset.
}

}  // namespace talvane
