// GameCompleteAnimation: the score report and the results popup; the list is then held until reset.
#include "game/view/animation/GameCompleteAnimation.hpp"

#include "common/SoundManager.hpp"
#include "game/GameScene.hpp"
#include "game/ScoreScene.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

GameCompleteAnimation::~GameCompleteAnimation() {
    if (mPopup && mPopup->isShown()) mPopup->hide();
}

void GameCompleteAnimation::reset() {
    if (mPopup && mPopup->isShown()) mPopup->hide();
}

void GameCompleteAnimation::execute() {
    auto info = gameInfo();
    if (!info || !info->isGameComplete) {
        end();
        return;
    }
    // Deliberately no end() from here on: the list stays in progress until the manager is reset.
    showResult(*info);
}

void GameCompleteAnimation::showResult(const RecvDataSubGameInfo& info) {
    GameScene* scene = mGameViewManager();
    if (!scene) return;
    scene->reportTotalScore();
    // Nobody's turn any more.
    scene->getPlayerViewManager()->setTurn(-1);
    getAnimationTimeline()->reInit();

    std::vector<GameCompletePopup::Seat> seats;
    for (const auto& view : scene->getPlayerViewManager()->getPlayers())
        seats.push_back(
            {view->mId, scene->engine().nextPlayerRank(view->mId, true).value_or(""), view->mName});
    auto onScore = [scene](Popup&) { scene->pushScene(ScoreScene::NAME, ScoreScreen::NAME); };
    auto onNextGame = [this, scene](Popup& popup) {
        // Starting the next game resets this animation; the popup must outlive its own click.
        auto keep = mPopup;
        popup.hide();
        scene->onNextGame();
    };
    if (mPopup && mPopup->isShown()) mPopup->hide();
    mPopup = GameCompletePopup::forGame(info, seats, onScore, onNextGame);
    auto parent = std::static_pointer_cast<DisplayObjectContainer>(scene->shared_from_this());
    mPopup->show(GameCompletePopup::SHOW_OFFSET_Y, parent);
    mPopup->setAlpha(0.0f);
    scene->turnLoop().onResultShown();

    auto show = std::make_shared<TimeLineCustom>("GameCompleteAnimation:popup");
    show->insertCall([] { SoundManager::play(SOUND, SOUND_VOLUME); });
    auto fadeIn = Tween::create(FADE_IN_TIME, {.ease = &Ease::elasticOut});
    fadeIn->to(DisplayProperty::alpha(mPopup), 1.0);
    show->insert(fadeIn);
    auto timeline = getAnimationTimeline();
    timeline->append(show);
    timeline->startT();
}

}  // namespace talvane
