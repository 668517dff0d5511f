// DiscardJokerRecieveAskAnimation: the Joker into a hand, or back to its place.
#include "game/view/animation/DiscardJokerRecieveAskAnimation.hpp"

#include "common/SoundManager.hpp"
#include "game/view/CardSmallView.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"

namespace talvane {

void DiscardJokerRecieveAskAnimation::execute() {
    AnimationHost* scene = host();
    auto data = RecvDataDiscardJokerReciveAsk::get(param().recvData);
    if (!scene || !data) {
        end();
        return;
    }
    auto root = createTimelineRoot("DiscardJokerRecieveAskAnimation");
    auto* cards = scene->getCardViewManager();
    auto player = scene->getPlayerViewManager()->getPlayerById(data->playerId);
    auto joker = cards->getCardViewFromString(data->jokerCardStr);
    if (data->isRecieved && player && joker) {
        auto grid = cards->getDiscardView();
        const bool human = player->mType == PlayerView::TYPE_HUMAN;
        if (auto small = grid->getCard(data->jokerCardStr)) {
            Point global = grid->localToGlobal({small->x(), small->y()});
            Point local = player->globalToLocal(global);
            joker->setX(local.x);
            joker->setY(local.y);
            small->removeFromParent();
        }
        joker->setRotation(-player->rotation());
        joker->setScaleX(joker->getOrigScaleX() / (player->scaleX() / grid->scaleX()) *
                         DiscardAnimation::TO_SCALE);
        joker->setScaleY(joker->getOrigScaleY() / (player->scaleY() / grid->scaleY()) *
                         DiscardAnimation::TO_SCALE);
        joker->setFaceUp(true);
        auto& hand = player->getCards();
        hand.push_back(joker);
        if (human && data->humanPlayerSortedCardStrs) {
            if (auto sorted = cards->getCardViewsFromStringArray(*data->humanPlayerSortedCardStrs))
                hand = *sorted;
        }
        player->updateCardsOrder();
        if (auto* parent = player->parent()) parent->setChildIndex(player.get(), parent->numChildren() - 1);
        mAnimationManager->mTunnelAnimation->updateSetChildIndexTop();
        // The caption telling this moment stays readable above the labels.
        if (auto* caption = scene->getCaption()) caption->raise();

        root->insert(player->getRecalcLayoutCardsAnimation(RELAYOUT_TIME, RELAYOUT_DELAY));
        auto sound = std::make_shared<TimeLineCustom>("DiscardJokerRecieveAskAnimation:sound");
        sound->appendWait(0.1);
        sound->appendCall([] { SoundManager::play(DiscardAnimation::SOUND_CARD, SOUND_VOLUME); });
        root->insert(sound);
        auto face = std::make_shared<TimeLineCustom>("DiscardJokerRecieveAskAnimation:face");
        face->appendWait(RELAYOUT_DELAY + RELAYOUT_TIME * 0.2);
        std::weak_ptr<CardView> weakJoker = joker;
        face->appendCall([weakJoker, human] {
            if (auto j = weakJoker.lock()) j->setFaceUp(human);
        });
        root->insert(face);
    } else if (!data->isRecieved) {
        root->append(
            mAnimationManager->mDiscardAnimation->createMoveSmallCardsTimeline({data->jokerCardStr}));
    }
    playRoot(root);
}

}  // namespace talvane
