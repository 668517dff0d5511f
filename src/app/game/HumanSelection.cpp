// HumanSelection: selection queries, gray faces and the touch-down / touch-up rules of both modes.
#include "game/HumanSelection.hpp"

#include <algorithm>

#include "game/GameScene.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/button/ButtonManager.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"

namespace talvane {

namespace {

bool isListed(const std::vector<std::shared_ptr<CardView>>& list, const std::shared_ptr<CardView>& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

}  // namespace

bool HumanSelection::canSelect(const CardView& card) {
    return canSelect(card, getSelectedCardsStr());
}

bool HumanSelection::canSelect(const CardView& card, const std::string& selectedCardsStr) {
    if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE) return false;
    if (!card.mCardStr.empty() && selectedCardsStr.find(card.mCardStr) != std::string::npos) return true;
    auto params = nlohmann::json::array({card.mCardStr});
    if (!selectedCardsStr.empty()) params.push_back(selectedCardsStr);
    auto r = mScene.send(TalvaneCMD::CAN_SELECT, params);
    auto d = RecvDataCanSelect::get(r.recvData);
    return r.succeeded() && d && d->canSelect;
}

bool HumanSelection::canExecute() {
    if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE || mSelectedCards.empty())
        return false;
    auto r = mScene.send(TalvaneCMD::CAN_EXECUTE, nlohmann::json::array({getSelectedCardsStr()}));
    auto d = RecvDataCanExecute::get(r.recvData);
    return r.succeeded() && d && d->canExecute;
}

bool HumanSelection::canPass() {
    if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE) return false;
    auto r = mScene.send(TalvaneCMD::CAN_PASS);
    auto d = RecvDataCanPass::get(r.recvData);
    return r.succeeded() && d && d->canPass;
}

void HumanSelection::updateSelectedCardsStr() {
    std::string text;
    for (const auto& c : mSelectedCards) {
        if (!text.empty()) text += ' ';
        text += c->mCardStr;
        // A Joker raised as part of a playable set names the card it stands for ("J01(H06)").
        if (c->isJoker() && c->mJokerBehaveCardStr && !c->mJokerBehaveCardStr->empty()) {
            text += "(" + *c->mJokerBehaveCardStr + ")";
        }
    }
    mSelectedCardsStr = text;
}

void HumanSelection::addSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation) {
    if (!card || isListed(mSelectedCards, card)) return;
    mSelectedCards.push_back(card);
    if (isAnimation) mScene.mPlayerViewManager->selectCardAnimation(card);
    updateSelectedCardsStr();
}

void HumanSelection::removeSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation) {
    auto it = std::find(mSelectedCards.begin(), mSelectedCards.end(), card);
    if (it == mSelectedCards.end()) return;
    mSelectedCards.erase(it);
    if (isAnimation) mScene.mPlayerViewManager->unSelectCardsAnimation(card);
    updateSelectedCardsStr();
}

void HumanSelection::clear(bool isAnimation) {
    while (!mSelectedCards.empty())
        removeSelectedCard(mSelectedCards.front(), isAnimation);
}

void HumanSelection::selectExactly(const std::vector<std::shared_ptr<CardView>>& cards) {
    if (mScene.mHumanInputType_ != GameScene::HUMAN_INPUT_TYPE_DISCARD) return;
    mSelectedCard = nullptr;
    std::vector<std::shared_ptr<CardView>> lowered;
    for (const auto& c : mSelectedCards)
        if (!isListed(cards, c)) lowered.push_back(c);
    if (!lowered.empty()) mScene.mPlayerViewManager->unSelectCardsAnimation(lowered);
    mSelectedCards.clear();
    for (const auto& c : cards) {
        if (!c || isListed(mSelectedCards, c)) continue;
        mSelectedCards.push_back(c);
        mScene.mPlayerViewManager->selectCardAnimation(c);
    }
    updateSelectedCardsStr();
    updateGrayCards();
    mScene.showCurrentButtons();
}

void HumanSelection::addSelectableCards(const std::optional<std::string>& cardStr) {
    auto params = nlohmann::json::array({cardStr.value_or("")});
    std::string text = getSelectedCardsStr();
    if (!text.empty()) params.push_back(text);
    auto r = mScene.send(TalvaneCMD::GET_SELECTABLE_CARDS, params);
    auto d = RecvDataGetSelectableCards::get(r.recvData);
    if (!r.succeeded() || !d) return;
    if (auto views = mScene.mCardViewManager->getCardViewsFromStringArray(d->cards, true)) {
        for (const auto& v : *views)
            addSelectedCard(v);
    }
}

void HumanSelection::updateGrayCards() {
    auto* players = mScene.mPlayerViewManager.get();
    auto human = players ? players->getHumanPlayer() : nullptr;
    if (!human) return;
    for (const auto& card : human->getCards()) {
        if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE) {
            card->setGray(false);
            card->setAccessiblePlayable(std::nullopt);
        } else if (isListed(mSelectedCards, card)) {
            card->setGray(false);
            card->setAccessiblePlayable(true);
        } else {
            card->setGray(!canSelect(*card));
            card->setAccessiblePlayable(!card->isGray());
        }
    }
}

void HumanSelection::onButtonCancel() {
    clear(true);
    updateGrayCards();
    mScene.showCurrentButtons();
}

void HumanSelection::rebuildAround(const std::shared_ptr<CardView>& card, bool quick) {
    if (quick && !mSelectedCards.empty()) {
        // The selection in the engine's order first, so the cards kept below keep that order.
        auto r = mScene.send(TalvaneCMD::SORT_SELECTED_CARDS_BY_DISCARD_SUIT,
                             nlohmann::json::array({getSelectedCardsStr()}));
        auto d = RecvDataSortSelectedCardsBySuit::get(r.recvData);
        if (r.succeeded() && d) {
            if (auto views = mScene.mCardViewManager->getCardViewsFromStringArray(d->cards, true)) {
                clear(false);
                for (const auto& v : *views)
                    addSelectedCard(v, false);
            }
        }
    }
    std::string text = card->mCardStr;
    std::vector<std::shared_ptr<CardView>> aside;
    for (const auto& c : mSelectedCards) {
        if (!c->isJoker() && canSelect(*c, text)) {
            text += " " + c->mCardStr;
        } else {
            aside.push_back(c);
        }
    }
    for (const auto& c : aside)
        removeSelectedCard(c);
    addSelectedCard(card);
    if (quick) addSelectableCards(std::nullopt);
}

void HumanSelection::onTouchDown(Point global) {
    if (mScene.mHumanInputType_ != GameScene::HUMAN_INPUT_TYPE_DISCARD) return;
    mSelectedCard = nullptr;
    auto card = mScene.mPlayerViewManager->getMouseDownCard(global);
    if (!card) {
        // A touch that just misses a visible button keeps the selection.
        ButtonManager* buttons = mScene.mCurrentButtonManager;
        if (!(buttons && buttons->isButtonArea(mScene.globalToLocal(global)))) onButtonCancel();
        return;
    }
    touchCardDown(card);
}

void HumanSelection::touchCardDown(const std::shared_ptr<CardView>& card) {
    if (mScene.mHumanInputType_ != GameScene::HUMAN_INPUT_TYPE_DISCARD || !card) return;
    mSelectedCard = nullptr;
    const bool quick = mScene.mCardSelectdMode == GameScene::CARD_SELECT_MODE_QUICK;
    if (isListed(mSelectedCards, card)) {
        mSelectedCard = card;
        return;
    }
    if (canSelect(*card)) {
        if (quick) {
            addSelectableCards(card->mCardStr);
        } else {
            addSelectedCard(card);
        }
    } else if (canSelect(*card, "")) {
        rebuildAround(card, quick);
    } else {
        onButtonCancel();
        mScene.showUnplayableReason(*card);
        return;
    }
    mScene.showCurrentButtons();
    updateGrayCards();
}

void HumanSelection::touchCard(const std::shared_ptr<CardView>& card) {
    touchCardDown(card);
    if (mSelectedCard == card) touchCardUp(card);
}

void HumanSelection::onTouchUp(Point global) {
    if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE || !mSelectedCard) return;
    touchCardUp(mScene.mPlayerViewManager->getMouseDownCard(global));
}

void HumanSelection::touchCardUp(const std::shared_ptr<CardView>& card) {
    if (mScene.mHumanInputType_ == GameScene::HUMAN_INPUT_TYPE_DISABLE || !mSelectedCard) return;
    mSelectedCard = nullptr;
    if (!card || !isListed(mSelectedCards, card)) return;
    removeSelectedCard(card);
    updateGrayCards();
    mScene.showCurrentButtons();
}

}  // namespace talvane
