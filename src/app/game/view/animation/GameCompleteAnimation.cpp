// GameCompleteAnimation: the score report and the results popup; the list is then held until reset.
#include "game/view/animation/GameCompleteAnimation.hpp"

#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"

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

std::string GameCompleteAnimation::outReason(const TurnLog& log, int playerId) {
    std::string out;
    for (const auto& e : log.entries()) {
        if (e.kind != TurnLog::Kind::Out || e.seat != playerId) continue;
        for (const auto& kind : e.cards) {
            std::string why;
            if (kind == "パス回数オーバー" || kind == _("パス回数オーバー"))
                why = _("パスが上限を超えたため失格");
            else if (kind == "ジョーカーあまり" || kind == _("ジョーカーあまり"))
                why = _("手札がジョーカーだけになり上がれず失格");
            else
                why = TextFormat::format(_("失格（{0}）"), {_(kind)});
            out += (out.empty() ? "" : _("、")) + why;
        }
    }
    return out;
}

void GameCompleteAnimation::showResult(const RecvDataSubGameInfo& info) {
    AnimationHost* scene = host();
    if (!scene) return;
    scene->reportTotalScore();
    // Nobody's turn any more.
    scene->getPlayerViewManager()->setTurn(-1);
    getAnimationTimeline()->reInit();

    std::vector<GameCompletePopup::Seat> seats;
    std::string humanLine;
    for (const auto& view : scene->getPlayerViewManager()->getPlayers()) {
        const std::string title = scene->nextPlayerRank(view->mId, false).value_or("");
        auto points = PlayerManager::pointsForRank(title);
        seats.push_back({view->mId, scene->nextPlayerRank(view->mId, true).value_or(""), view->mName, points,
                         outReason(scene->turnLog(), view->mId)});
        if (view->mType == PlayerView::TYPE_HUMAN && points) {
            const bool bonus = title == Player::RANK_FIRST() && info.currentFirstRenzokuNum.value_or(0) >= 2;
            humanLine = bonus ? TextFormat::format(_("今回の得点：{0}点＋連続1位ボーナス{1}点"),
                                                   {std::to_string(*points),
                                                    std::to_string(PlayerManager::FIRST_STREAK_BONUS)})
                              : TextFormat::format(_("今回の得点：{0}点"), {std::to_string(*points)});
        }
    }
    auto onScore = [scene](Popup&) { scene->showScores(); };
    auto onNextGame = [this, scene](Popup& popup) {
        // Starting the next game resets this animation; the popup must outlive its own click.
        auto keep = mPopup;
        popup.hide();
        scene->onNextGame();
    };
    if (mPopup && mPopup->isShown()) mPopup->hide();
    mPopup = GameCompletePopup::forGame(info, seats, onScore, onNextGame, humanLine);
    auto parent = scene->popupLayer();
    mPopup->show(GameCompletePopup::SHOW_OFFSET_Y, parent);
    mPopup->setAlpha(0.0f);
    scene->onResultShown();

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
