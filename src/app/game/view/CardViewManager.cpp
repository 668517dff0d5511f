// CardViewManager: building the card views a few per step, the deck pile and lookups by card string.
#include "game/view/CardViewManager.hpp"

#include <algorithm>

#include "game/view/CardString.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"

namespace talvane {

// Builds the deck's 54 card views in short timer steps, then the table grid, and answers lookups
// by number, suit or card string. The constructor only fills a queue and starts the timer: eleven
// steps of up to five cards use up the queue, a twelfth builds the grid and a thirteenth runs the
// completion callback. Views are appended in the order they leave the queue, and the lookups and
// the deck pile both rely on that order as their index. Lookups hand out the shared views
// themselves, not copies.
CardViewManager::CardViewManager(GameViewHost& host, std::function<void()> onComplete)
    : mHost(host),
      mOnComplete(std::move(onComplete)),
      mTimer(host.getClock(), STEP_SECONDS, [this] { step(); }) {
    // Filled last-first so that popping from the back gives S01..D13, J01, J02.
    mQueue.push_back(54);
    mQueue.push_back(53);
    for (int suit = 3; suit >= 0; --suit)
        for (int num = 13; num >= 1; --num)
            mQueue.push_back(num + suit * 13);
    mCards.reserve(54);
    mTimer.start();
}

void CardViewManager::step() {
    if (mQueue.empty()) {
        // An empty queue is met twice, and mCreated tells the two steps apart. The timer is not
        // started again after the callback, so the callback runs once.
        if (mCreated) {
            if (mOnComplete) mOnComplete();
            return;
        }
        buildDiscardView();
        mCreated = true;
        mTimer.start();  // the completion callback follows one step later
        return;
    }
    const TextureLookup textures = [this](const std::string& name) { return mHost.getTexture(name); };
    for (int i = 0; i < CARDS_PER_STEP && !mQueue.empty(); ++i) {
        const int value = mQueue.back();
        mQueue.pop_back();
        // Values count from 1, so 1 is taken off before dividing: 13 gives suit 0, number 13, and
        // 14 gives suit 1, number 1. The values 53 and 54 give suit 4 with numbers 1 and 2, the
        // Jokers.
        const int suit = (value - 1) / 13;
        const int num = value - suit * 13;
        auto card = std::make_shared<CardView>();
        card->createView(CardString::make(suit, num), textures);
        mCards.push_back(card);
    }
    mTimer.start();
}

void CardViewManager::buildDiscardView() {
    mDiscardView = std::make_shared<DiscardView>();
    mDiscardView->createView(mHost.getCardSuitOrder(),
                             [this](const std::string& name) { return mHost.getTexture(name); });
    // Without a game layer the grid is still kept and placed, but it has no parent.
    if (auto layer = mHost.getGameLayer()) layer->addChild(mDiscardView);
    recalcLayout();
}

void CardViewManager::reset() {
    if (mDiscardView) mDiscardView->reset();
    for (const auto& card : mCards) {
        card->removeFromParent();
        card->setX(0);
        card->setY(0);
        card->reset();
    }
}

void CardViewManager::layoutCards(int jokerNum) {
    auto layer = mHost.getGameLayer();
    if (!layer) return;
    const Rectangle area = mHost.getGameArea();
    // The Jokers are the last two views, so 1 adds J01 and 2 or more adds J02 as well. The size
    // limit covers a call made while views are still being built.
    const int count = std::min(static_cast<int>(mCards.size()), 52 + std::clamp(jokerNum, 0, 2));
    for (int i = 0; i < count; ++i) {
        const auto& card = mCards[i];
        layer->addChild(card);
        // Each view lies 0.08 units right of and below the one before, so the 52nd is 4.08 units
        // off the first.
        card->setX(area.width * 0.5f + 0.08f * i);
        card->setY(area.height * 0.43f + 0.08f * i);
        // The factor applies to the scale the view has now, so the result depends on what ran
        // before.
        card->setScaleX(card->scaleX() * 0.9f);
        card->setScaleY(card->scaleY() * 0.9f);
    }
}

void CardViewManager::recalcLayout() {
    if (!mDiscardView) return;
    const Rectangle area = mHost.getGameArea();
    if (const auto room = mHost.getGridRoom()) {
        // The tighter side decides: a room of 390 x 120 gives min(0.75, 0.5) = 0.5. A room of 260
        // x 60 gives 0.25, which is raised to 0.3, so the grid is then 72 high and reaches past
        // the room.
        const float fit =
            std::min(room->width / DiscardView::GRID_WIDTH, room->height / DiscardView::GRID_HEIGHT);
        mDiscardView->setX(room->x + room->width * 0.5f);
        mDiscardView->setY(room->y + room->height * 0.5f);
        mDiscardView->setScale(std::clamp(fit, MIN_GRID_SCALE, GRID_SCALE));
        return;
    }
    mDiscardView->setX(area.width * 0.5f);
    mDiscardView->setY(area.height * 0.38f);
    mDiscardView->setScale(GRID_SCALE);
}

void CardViewManager::retexture() {
    const TextureLookup textures = [this](const std::string& name) { return mHost.getTexture(name); };
    for (const auto& card : mCards)
        card->retexture(textures);
    if (mDiscardView)
        for (const auto& card : mDiscardView->cards())
            card->retexture(textures);
}

std::shared_ptr<CardView> CardViewManager::getCardView(int num, int suit) const {
    const int idx = CardString::indexOf(suit, num);
    return idx >= 0 && idx < static_cast<int>(mCards.size()) ? mCards[idx] : nullptr;
}

std::shared_ptr<CardView> CardViewManager::getCardViewFromString(const std::string& str,
                                                                 bool isWriteJokerBehaveStr) {
    if (str == CardView::PATH_CARD_STR) return CardView::getPathCard();
    const auto parsed = CardString::parse(str);
    if (!parsed) return nullptr;
    auto card = getCardView(parsed->num, parsed->suit);
    if (!card) return nullptr;
    const std::string behave = isWriteJokerBehaveStr ? CardString::behaveCardOf(str) : "";
    // The record sits on the shared view, so this lookup replaces whatever an earlier one left
    // there.
    if (behave.empty())
        card->mJokerBehaveCardStr.reset();
    else
        card->mJokerBehaveCardStr = behave;
    return card;
}

std::optional<std::vector<std::shared_ptr<CardView>>> CardViewManager::getCardViewsFromStringArray(
    const std::vector<std::string>& strs, bool isWriteJokerBehaveStr) {
    // A list whose strings all name no card gives an empty vector instead, and a string listed
    // twice gives the same view twice.
    if (strs.empty()) return std::nullopt;
    std::vector<std::shared_ptr<CardView>> views;
    views.reserve(strs.size());
    for (const auto& s : strs)
        if (auto v = getCardViewFromString(s, isWriteJokerBehaveStr)) views.push_back(v);
    return views;
}

}  // namespace talvane
