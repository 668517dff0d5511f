// AgariAnimation: the seat rank labels, the forbidden finisher's hand and the last seat at the game's end.
#include "game/view/animation/AgariAnimation.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "game/view/layout/LabelPlacer.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"
#include "playingcards/Player.hpp"

namespace talvane {

// Builds the timeline for a finishing player: a rank label at the seat, the hand when the finish
// was forbidden, and at the game's end the last seat's label and hand. One label per seat index is
// kept in mRankTextFields and reused, and its text doubles as the record of which seats already
// have a rank. That text is set while the timeline is built, not when it plays, so execute has to
// build the finisher's label before it looks for the last seat. The labels hang on the game layer,
// not on this object, so they are taken off it here.
AgariAnimation::~AgariAnimation() {
    for (const auto& label : mRankTextFields)
        if (label) label->removeFromParent();
}

void AgariAnimation::reset() {
    for (const auto& label : mRankTextFields) {
        if (!label) continue;
        // Emptying the text matters as much as removing the label, since a non-empty text marks
        // the seat as ranked. The label objects stay for reuse.
        label->setText("");
        label->removeFromParent();
    }
}

void AgariAnimation::syncRankTextFieldsLength(const std::vector<int32_t>& nextPlayerRankIds) {
    // Only grows, with null entries that are filled on first use; shrinking would drop labels that
    // may still be on the layer.
    if (mRankTextFields.size() < nextPlayerRankIds.size()) mRankTextFields.resize(nextPlayerRankIds.size());
}

std::shared_ptr<TimeLineCustom> AgariAnimation::getTextAnimationTimeLine(int playerId, bool enableSound) {
    AnimationHost* scene = host();
    auto layer = scene ? scene->getGameLayer() : nullptr;
    if (!layer) return nullptr;
    PlayerViewManager* seats = scene->getPlayerViewManager();
    auto seat = seats->getPlayerById(playerId);
    if (!seat) return nullptr;
    auto title = scene->nextPlayerRank(playerId, false);
    if (!title) return nullptr;
    const std::string text = scene->nextPlayerRank(playerId, true).value_or(*title);

    const auto idx = static_cast<std::size_t>(seats->getPlayerIdxById(playerId));
    if (mRankTextFields.size() <= idx) mRankTextFields.resize(idx + 1);
    auto& label = mRankTextFields[idx];
    if (!label) label = Common::createTextField(FONT_SIZE);

    label->setText(text);
    // Read out as the log tells it: who finished (or went out, and why) and in which place.
    std::string told = scene->turnLogLine(TurnLog::Kind::Finish, playerId);
    if (told.empty()) told = scene->turnLogLine(TurnLog::Kind::Out, playerId);
    label->setAccessible("status", told.empty() ? text : told);
    label->setColor(PlayerViewManager::getRankColor(*title));
    Common::setPivot(label, 0.5f, 0.5f);
    label->setRotation(0.0f);
    label->setAlpha(0.0f);
    const Point offset =
        seat->isHuman() ? Point{HUMAN_OFFSET_X, HUMAN_OFFSET_Y} : Point{CPU_OFFSET_X, CPU_OFFSET_Y};
    const Point p = layer->globalToLocal(seat->localToGlobal(offset));
    label->setX(p.x);
    label->setY(p.y);
    label->removeFromParent();
    layer->addChild(label);
    // Wholly on the table, and off the seats' name labels and the other rank labels on display.
    std::vector<Rectangle> taken = seats->labelBoxes();
    for (const auto& other : mRankTextFields)
        if (other && other != label && other->parent() == layer.get() && !other->text().empty())
            taken.push_back(other->getBounds(layer.get()));
    // Off the cards on display too where it can.
    std::vector<Rectangle> withCards = taken;
    for (const Rectangle& card : seats->cardBoxes())
        withCards.push_back(card);
    const Rectangle box = label->getBounds(layer.get());
    const Point d =
        LabelPlacer::freeMove(box, withCards, seats->tableArea(), LabelPlacer::FAR_REACH)
            .value_or(LabelPlacer::clearOf(box, taken, seats->tableArea(), LabelPlacer::FAR_REACH));
    label->setX(p.x + d.x);
    label->setY(p.y + d.y);

    const bool last = *title == Player::RANK_LAST1();
    const std::string sound = last ? SOUND_LAST : SOUND;
    const double volume = last ? SOUND_LAST_VOLUME : SOUND_VOLUME;

    auto timeline = std::make_shared<TimeLineCustom>("AgariAnimation:label");
    timeline->appendWait(FADE_IN_TIME);
    if (enableSound) timeline->appendCall([sound, volume] { SoundManager::play(sound, volume); });
    auto fadeIn = Tween::create(FADE_IN_TIME);
    fadeIn->to(DisplayProperty::alpha(label), 1.0);
    timeline->insert(fadeIn);
    auto hold = Tween::create(HOLD_TIME);
    hold->to(DisplayProperty::alpha(label), 1.0);
    timeline->append(hold);
    return timeline;
}

std::shared_ptr<TimeLineCustom> AgariAnimation::getLastPlayerRankTimeline(
    const RecvDataSubGameInfo& gameInfo) {
    AnimationHost* scene = host();
    if (!gameInfo.isGameComplete || !scene) return nullptr;
    PlayerViewManager* seats = scene->getPlayerViewManager();
    int lastId = -1;
    for (int idx = 0; idx < seats->getPlayersNum(); ++idx) {
        const auto i = static_cast<std::size_t>(idx);
        const bool shown =
            i < mRankTextFields.size() && mRankTextFields[i] && !mRankTextFields[i]->text().empty();
        if (!shown) {
            lastId = seats->getPlayerIdByIdx(idx);
            break;
        }
    }
    if (lastId < 0) return nullptr;
    auto label = getTextAnimationTimeLine(lastId, true);
    if (!label) return nullptr;

    RecvDataSubGameInfo hand;
    hand.playerId = lastId;
    hand.tunnelLefts = gameInfo.tunnelLefts;
    hand.tunnelRights = gameInfo.tunnelRights;
    auto timeline = std::make_shared<TimeLineCustom>("AgariAnimation:last");
    timeline->insert(label);
    timeline->insert(
        mAnimationManager->mDiscardAnimation->createDiscardGameOverTimeline(hand, HAND_DELAY, false));
    timeline->appendWait(0.01, 0.2);
    return timeline;
}

void AgariAnimation::refreshRankTexts(const std::vector<int32_t>& nextPlayerRankIds) {
    AnimationHost* scene = host();
    PlayerViewManager* seats = scene->getPlayerViewManager();
    for (int id : nextPlayerRankIds) {
        if (id < 0) continue;
        const int idx = seats->getPlayerIdxById(id);
        if (idx < 0 || static_cast<std::size_t>(idx) >= mRankTextFields.size()) continue;
        const auto& label = mRankTextFields[static_cast<std::size_t>(idx)];
        if (!label || label->text().empty()) continue;
        auto title = scene->nextPlayerRank(id, false);
        auto text = scene->nextPlayerRank(id, true);
        if (!title || !text || *text == label->text()) continue;
        label->setText(*text);
        label->setColor(PlayerViewManager::getRankColor(*title));
        Common::setPivot(label, 0.5f, 0.5f);
    }
}

void AgariAnimation::execute() {
    AnimationHost* scene = host();
    auto info = gameInfo();
    if (!scene || !info || !info->playerIsComplete) {
        end();
        return;
    }
    const std::vector<int32_t> rankIds = info->nextPlayerRankIds.value_or(std::vector<int32_t>{});
    syncRankTextFieldsLength(rankIds);

    auto root = createTimelineRoot("AgariAnimation");
    const bool forbidden = !info->playerKinshiAgaris.empty();
    if (auto label = getTextAnimationTimeLine(info->playerId, !forbidden)) root->append(label);
    if (forbidden) {
        root->insert(
            mAnimationManager->mDiscardAnimation->createDiscardGameOverTimeline(*info, HAND_DELAY, true));
        refreshRankTexts(rankIds);
    }
    if (info->isGameComplete) {
        if (auto last = getLastPlayerRankTimeline(*info)) root->append(last);
    }
    playRoot(root);
}

}  // namespace talvane
