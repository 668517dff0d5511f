// DiscardAnimation: card flights, the computer seats' shuffle, passes and grid moves.
#include "game/view/animation/DiscardAnimation.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "game/view/CardSmallView.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"

namespace talvane {

namespace {

// Holds the one random source shared by all instances, made on first use. It is returned by
// reference so that setUniform can replace it.
std::function<double()>& uniformSource() {
    static std::function<double()> source = [] {
        static std::mt19937 gen{std::random_device{}()};
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    };
    return source;
}

// text: already translated.
std::shared_ptr<TextField> makeLabel(const std::string& text) {
    auto field = Common::createTextField(15.0f);
    field->setText(text);
    Common::setPivot(field.get(), 0.5f, 0.5f);
    return field;
}

}  // namespace

// Replaces the source for the whole process; an empty function brings back the random generator.
// The values should lie from 0 up to but not including 1, since sortCPUCards scales them to a hand
// index.
void DiscardAnimation::setUniform(std::function<double()> uniform) {
    uniformSource() = uniform ? std::move(uniform) : [] {
        static std::mt19937 gen{std::random_device{}()};
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    };
}

DiscardAnimation::DiscardAnimation(AnimationManager* manager) : AnimationBase(manager) {
    // Both labels are made once and reused for every pass, which is why executePass sets alpha,
    // place and rotation anew each time.
    mPassTextField = makeLabel(_("パス"));
    mAutoPassTextField = makeLabel(_("自動パス"));
}

DiscardAnimation::~DiscardAnimation() {
    // A label may still be on the game layer if a pass was cut short, so it is detached here.
    mPassTextField->removeFromParent();
    mAutoPassTextField->removeFromParent();
}

void DiscardAnimation::execute() {
    AnimationHost* scene = host();
    auto data = RecvDataDiscard::get(param().recvData);
    if (!scene || !data) {
        end();
        return;
    }
    auto views = scene->getCardViewManager()->getCardViewsFromStringArray(data->discardCards, true);
    if (!views || views->empty()) {
        end();
        return;
    }
    if (views->front()->isPassCard()) {
        executePass(data->passCounter);
        return;
    }
    auto player = scene->getPlayerViewManager()->getPlayerById(data->playerId);
    if (!player) {
        end();
        return;
    }
    player->effectGlow(false);
    auto root = createTimelineRoot("DiscardAnimation");
    root->append(createDiscardCardsTimeline(*views, *player));
    markWhenLanded(*root, data->discardCards);
    if (data->gameInfo) {
        if (auto tunnel = mAnimationManager->mTunnelAnimation->getUpdateTunnelTFTimeline(*data->gameInfo)) {
            root->append(tunnel);
        }
    }
    if (param().engineState.value_or("") == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE) {
        root->appendWait(0.01, JB_HOLD_TIME);
    }
    playRoot(root);
}

void DiscardAnimation::markWhenLanded(TimeLineCustom& timeline, const std::vector<std::string>& cardStrs) {
    AnimationHost* scene = host();
    auto grid =
        scene && scene->getCardViewManager() ? scene->getCardViewManager()->getDiscardView() : nullptr;
    if (!grid) return;
    std::weak_ptr<DiscardView> weakGrid = grid;
    timeline.appendCall([weakGrid, cardStrs] {
        if (auto g = weakGrid.lock()) g->markLastPlayed(cardStrs);
    });
}

void DiscardAnimation::executePass(int passCounter) {
    AnimationHost* scene = host();
    PlayerView* player = scene->getPlayerViewManager()->getCurrentPlayerView();
    auto layer = scene->getGameLayer();
    if (!player || !layer) {
        end();
        return;
    }
    bool automatic = scene->lastPassAutomatic();
    auto label = automatic ? mAutoPassTextField : mPassTextField;
    const std::string sound = automatic ? SOUND_AUTO_PASS : SOUND_PASS;
    label->setAlpha(1.0f);
    label->setRotation(0.0f);
    const Point p = scene->getPlayerViewManager()->calloutPlace(*player, *label, PASS_LABEL_OFFSET_Y);
    label->setX(p.x);
    label->setY(p.y);

    auto root = createTimelineRoot("DiscardAnimation:pass");
    auto show = std::make_shared<TimeLineCustom>("DiscardAnimation:passLabel");
    std::weak_ptr<GameLayer> weakLayer = layer;
    std::weak_ptr<TextField> weakLabel = label;
    show->appendCall([weakLayer, weakLabel] {
        auto l = weakLayer.lock();
        auto t = weakLabel.lock();
        if (!l || !t) return;
        t->removeFromParent();
        l->addChildAt(t, std::max(0, l->numChildren() - 1));
    });
    auto hold = Tween::create(PASS_HOLD_TIME);
    hold->to(DisplayProperty::alpha(label), 1.0);
    show->append(hold);
    auto fade = Tween::create(0.01);
    fade->to(DisplayProperty::alpha(label), 0.0);
    show->append(fade);
    show->appendCall([weakLabel] {
        if (auto t = weakLabel.lock()) t->removeFromParent();
    });
    auto counter = std::make_shared<TimeLineCustom>("DiscardAnimation:passCounter");
    counter->appendWait(0.01, 0.01);
    int playerId = player->mId;
    counter->appendCall([scene, sound, playerId, passCounter] {
        SoundManager::play(sound);
        if (auto seat = scene->getPlayerViewManager()->getPlayerById(playerId))
            seat->updatePassCounter(passCounter);
    });
    root->insert(show);
    root->insert(counter);
    auto timeline = getAnimationTimeline();
    timeline->append(root);
    timeline->startT();
}

// Moves each card about to be played to a random place in a computer seat's hand, so that the
// flight starts from there. It edits the seat's real hand; a human hand is left as it is, and
// cards not in the hand are skipped.
void DiscardAnimation::sortCPUCards(const std::vector<std::shared_ptr<CardView>>& cards, PlayerView& player) {
    if (player.mType == PlayerView::TYPE_HUMAN) return;
    auto& hand = player.getCards();
    for (const auto& card : cards) {
        auto it = std::find(hand.begin(), hand.end(), card);
        if (it == hand.end()) continue;
        hand.erase(it);
        auto n = static_cast<double>(hand.size());
        // n is counted after the card was taken out. With 5 others and a value of 0.5 the index is
        // 2; with an empty hand it is 0. The min below keeps the index within the hand if the
        // source returns 1.
        auto at = static_cast<std::size_t>(std::floor(uniformSource()() * n));
        hand.insert(hand.begin() + static_cast<std::ptrdiff_t>(std::min(at, hand.size())), card);
    }
    player.updateCardsOrder();
    // The new layout is completed at once, because calcLayoutDiscardCard reads the cards'
    // positions right afterwards as the start of their flights.
    player.getRecalcLayoutCardsAnimation(CPU_SHUFFLE_RELAYOUT_TIME)->completeForce();
}

CardAnimationParam DiscardAnimation::calcLayoutDiscardCard(const CardView& card) const {
    auto grid = host()->getCardViewManager()->getDiscardView();
    CardAnimationParam p;
    p.mFromPosition = {card.x(), card.y()};
    p.mFromRotation = card.rotation();
    p.mFromScaleX = card.scaleX();
    p.mFromScaleY = card.scaleY();
    const DisplayObjectContainer* parent = card.parent();
    std::string slot = card.mJokerBehaveCardStr.value_or(card.mCardStr);
    Point global = grid->getCardPosition(slot, true);
    p.mToPosition = parent ? parent->globalToLocal(global) : global;
    p.mToRotation = parent ? -parent->rotation() : 0.0f;
    float psx = parent ? parent->scaleX() : 1.0f;
    float psy = parent ? parent->scaleY() : 1.0f;
    p.mToScaleX = card.scaleX() / (psx / grid->scaleX()) * TO_SCALE;
    p.mToScaleY = card.scaleY() / (psy / grid->scaleY()) * TO_SCALE;
    return p;
}

std::shared_ptr<TimeLineCustom> DiscardAnimation::createDiscardCardTimeline(
    PlayerView& player, const std::shared_ptr<CardView>& card, const CardAnimationParam& param,
    bool isSound) {
    auto& hand = player.getCards();
    hand.erase(std::remove(hand.begin(), hand.end(), card), hand.end());
    auto grid = host()->getCardViewManager()->getDiscardView();
    auto flight = std::make_shared<TimeLineCustom>("DiscardAnimation:flight");
    std::weak_ptr<CardView> weakCard = card;
    flight->appendCall([weakCard, isSound] {
        if (isSound) SoundManager::play(SOUND_CARD);
        if (auto c = weakCard.lock()) c->setFaceUp(true);
    });
    flight->append(card->getMoveTimelineFromCardAnimationParam(param, MOVE_TIME, 0.0, &Ease::quartOut));
    std::weak_ptr<DiscardView> weakGrid = grid;
    flight->appendCall([weakCard, weakGrid] {
        auto c = weakCard.lock();
        auto g = weakGrid.lock();
        if (!c) return;
        c->removeFromParent();
        if (g) g->showCard(c->mCardStr, c->mJokerBehaveCardStr.value_or(""));
    });
    return flight;
}

std::shared_ptr<TimeLineCustom> DiscardAnimation::createDiscardCardsTimeline(
    const std::vector<std::shared_ptr<CardView>>& cards, PlayerView& player, bool isSortCpuCard,
    bool isInsert, bool isSound) {
    auto timeline = std::make_shared<TimeLineCustom>("DiscardAnimation:cards");
    // Has to come before the flights are measured, since it changes where the cards lie.
    if (isSortCpuCard) sortCPUCards(cards, player);
    std::vector<CardAnimationParam> params;
    params.reserve(cards.size());
    // All flights are measured in a loop of their own, before the next loop starts taking cards
    // out of the hand.
    for (const auto& card : cards)
        params.push_back(calcLayoutDiscardCard(*card));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Flights in sequence each play their own sound; flights together are silent and share the
        // single one added below. Three cards thus give three sounds in turn, or one.
        auto flight = createDiscardCardTimeline(player, cards[i], params[i], isSound && !isInsert);
        if (isInsert) {
            timeline->insert(flight);
        } else {
            timeline->append(flight);
        }
    }
    if (isInsert && isSound) timeline->insertCall([] { SoundManager::play(SOUND_CARD); });
    // Built after the loop, so the layout covers only the cards that stay, and inserted so that
    // the hand closes up while the cards fly.
    timeline->insert(player.getRecalcLayoutCardsAnimation(RELAYOUT_TIME));
    return timeline;
}

std::shared_ptr<TimeLineCustom> DiscardAnimation::createDiscardGameOverTimeline(
    const RecvDataSubGameInfo& gameInfo, double delay, bool isSound) {
    auto timeline = std::make_shared<TimeLineCustom>("DiscardAnimation:gameOver");
    AnimationHost* scene = host();
    auto player = scene ? scene->getPlayerViewManager()->getPlayerById(gameInfo.playerId) : nullptr;
    if (!player) return timeline;
    auto cards = player->getCards();
    player->effectGlow(false);
    if (delay > 0) timeline->appendWait(0.01, delay);
    timeline->append(createDiscardCardsTimeline(cards, *player, false, true, isSound));
    auto grid = scene->getCardViewManager()->getDiscardView();
    for (const auto& card : cards)
        grid->setGray(card->mCardStr, true);
    if (auto tunnel = mAnimationManager->mTunnelAnimation->getUpdateTunnelTFTimeline(gameInfo)) {
        timeline->append(tunnel);
    }
    return timeline;
}

std::shared_ptr<TimeLineCustom> DiscardAnimation::createMoveSmallCardsTimeline(
    const std::vector<std::string>& discardCards) {
    auto timeline = std::make_shared<TimeLineCustom>("DiscardAnimation:smallCards");
    AnimationHost* scene = host();
    if (!scene) return timeline;
    auto grid = scene->getCardViewManager()->getDiscardView();
    for (const auto& str : discardCards) {
        const std::string own = str.substr(0, 3);
        auto small = grid->getCard(own);
        if (!small) continue;
        Point to = grid->getCardPosition(own);
        auto move = std::make_shared<TimeLineCustom>("DiscardAnimation:smallCard");
        std::weak_ptr<DiscardView> weakGrid = grid;
        std::weak_ptr<CardSmallView> weakSmall = small;
        move->appendCall([weakGrid, weakSmall] {
            auto g = weakGrid.lock();
            auto s = weakSmall.lock();
            if (g && s) {
                if (s->parent() == g.get()) {
                    g->setChildIndex(s.get(), g->numChildren() - 1);
                } else {
                    g->addChild(s);
                }
            }
            SoundManager::play(SOUND_CARD);
        });
        auto tween = Tween::create(MOVE_TIME, {.ease = &Ease::quartOut});
        tween->to(DisplayProperty::x(small), to.x).to(DisplayProperty::y(small), to.y);
        move->append(tween);
        timeline->append(move);
    }
    return timeline;
}

}  // namespace talvane
