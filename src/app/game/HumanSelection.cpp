// HumanSelection: selection queries, gray faces and the touch-down / touch-up rules of both modes.
#include "game/HumanSelection.hpp"

#include <algorithm>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "game/TableEngine.hpp"
#include "game/TableHost.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/button/ButtonManager.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"

namespace talvane {

namespace {

// Compares the view objects, not their card texts.
bool isListed(const std::vector<std::shared_ptr<CardView>>& list, const std::shared_ptr<CardView>& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

}  // namespace

bool HumanSelection::canSelect(const CardView& card) {
    return canSelect(card, getSelectedCardsStr());
}

bool HumanSelection::canSelect(const CardView& card, const std::string& selectedCardsStr) {
    if (mHost.humanInputType() == HumanInputType::Disabled) return false;
    return mEngine.canSelect(card.mCardStr, selectedCardsStr);
}

bool HumanSelection::canExecute() {
    if (mHost.humanInputType() == HumanInputType::Disabled || mSelectedCards.empty()) return false;
    return mEngine.canExecute(getSelectedCardsStr());
}

bool HumanSelection::canPass() {
    if (mHost.humanInputType() == HumanInputType::Disabled) return false;
    return mEngine.canPass();
}

void HumanSelection::showHint() {
    if (mHost.humanInputType() != HumanInputType::Discard || !mHost.getCardViewManager()) return;
    auto hint = mEngine.hint();
    if (!hint) return;
    if (!hint->isPass) {
        // The play's own strings: a Joker comes with the card it stands for.
        if (auto views = mHost.getCardViewManager()->getCardViewsFromStringArray(hint->cards, true))
            selectExactly(*views);
        return;
    }
    auto human = mHost.getPlayerViewManager()->getHumanPlayer();
    std::shared_ptr<CardView> playable;
    if (human) {
        for (const auto& c : human->getCards())
            if (c && !c->isGray() && !c->isJoker() && !playable) playable = c;
    }
    if (!playable) {
        selectExactly({});
        mHost.showHandLine(_("おすすめはパスです（出せるカードがありません）"));
        return;
    }
    const std::string card = TurnLog::cardName(playable->mCardStr);
    const int left = mHost.passesLeft();
    if (left == 0) {
        // A pass now puts the player out: the hint plays instead, and says why.
        std::vector<std::shared_ptr<CardView>> views{playable};
        if (auto set = mEngine.selectableCards(playable->mCardStr, "")) {
            if (auto found = mHost.getCardViewManager()->getCardViewsFromStringArray(*set, true))
                views = *found;
        }
        selectExactly(views);
    } else {
        selectExactly({});
    }
    mHost.showHandLine(passHintText(card, left));
}

std::string HumanSelection::passHintText(const std::string& card, int passesLeft) {
    if (passesLeft == 0) return TextFormat::format(_("パスすると失格になります。{0}を出しましょう"), {card});
    std::string line = TextFormat::format(
        _("おすすめはパス：{0}は出せますが、持っていれば他の人はその先を出せません"), {card});
    if (passesLeft == 1) line += _("（パスはあと1回まで。次のパスで失格）");
    return line;
}

void HumanSelection::showUnplayableReason(const CardView& card) {
    if (auto reason = mEngine.unplayableReason(card.mCardStr)) mHost.showHandLine(*reason);
}

// Builds the text that the engine commands take, with a space between cards, such as "H05
// J01(H06)". It has to run after every change to mSelectedCards, or the engine would be asked
// about an old selection.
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
    if (isAnimation) mHost.getPlayerViewManager()->selectCardAnimation(card);
    updateSelectedCardsStr();
}

void HumanSelection::removeSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation) {
    auto it = std::find(mSelectedCards.begin(), mSelectedCards.end(), card);
    if (it == mSelectedCards.end()) return;
    mSelectedCards.erase(it);
    if (isAnimation) mHost.getPlayerViewManager()->unSelectCardsAnimation(card);
    updateSelectedCardsStr();
}

void HumanSelection::clear(bool isAnimation) {
    while (!mSelectedCards.empty())
        removeSelectedCard(mSelectedCards.front(), isAnimation);
}

void HumanSelection::selectExactly(const std::vector<std::shared_ptr<CardView>>& cards) {
    if (mHost.humanInputType() != HumanInputType::Discard) return;
    mSelectedCard = nullptr;
    std::vector<std::shared_ptr<CardView>> lowered;
    for (const auto& c : mSelectedCards)
        if (!isListed(cards, c)) lowered.push_back(c);
    if (!lowered.empty()) mHost.getPlayerViewManager()->unSelectCardsAnimation(lowered);
    mSelectedCards.clear();
    for (const auto& c : cards) {
        if (!c || isListed(mSelectedCards, c)) continue;
        mSelectedCards.push_back(c);
        mHost.getPlayerViewManager()->selectCardAnimation(c);
    }
    updateSelectedCardsStr();
    updateGrayCards();
    mHost.showCurrentButtons();
}

void HumanSelection::addSelectableCards(const std::optional<std::string>& cardStr) {
    auto set = mEngine.selectableCards(cardStr.value_or(""), getSelectedCardsStr());
    if (!set) return;
    if (auto views = mHost.getCardViewManager()->getCardViewsFromStringArray(*set, true)) {
        for (const auto& v : *views)
            addSelectedCard(v);
    }
}

void HumanSelection::updateGrayCards() {
    auto human = mHost.getPlayerViewManager()->getHumanPlayer();
    if (!human) return;
    const auto& cards = human->getCards();
    if (mHost.humanInputType() == HumanInputType::Disabled) {
        for (const auto& card : cards) {
            card->setGray(false);
            card->setAccessiblePlayable(std::nullopt);
        }
        return;
    }
    // One question for the cards that are not raised.
    std::vector<std::string> asked;
    for (const auto& card : cards)
        if (!isListed(mSelectedCards, card)) asked.push_back(card->mCardStr);
    const std::vector<bool> playable = mEngine.playableCards(asked, getSelectedCardsStr());
    std::size_t next = 0;
    for (const auto& card : cards) {
        const bool raised = isListed(mSelectedCards, card);
        card->setGray(!raised && !playable[next]);
        if (!raised) ++next;
        card->setAccessiblePlayable(!card->isGray());
    }
}

void HumanSelection::onButtonCancel() {
    clear(true);
    updateGrayCards();
    mHost.showCurrentButtons();
}

void HumanSelection::rebuildAround(const std::shared_ptr<CardView>& card, bool quick) {
    if (quick && !mSelectedCards.empty()) {
        // The selection in the engine's order first, so the cards kept below keep that order.
        if (auto sorted = mEngine.sortedBySuit(getSelectedCardsStr())) {
            if (auto views = mHost.getCardViewManager()->getCardViewsFromStringArray(*sorted, true)) {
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
    if (mHost.humanInputType() != HumanInputType::Discard) return;
    mSelectedCard = nullptr;
    auto card = mHost.getPlayerViewManager()->getMouseDownCard(global);
    if (!card) {
        // A touch that just misses a visible button keeps the selection.
        ButtonManager* buttons = mHost.getCurrentButtonManager();
        if (!(buttons && buttons->isButtonArea(mHost.toScene(global)))) onButtonCancel();
        return;
    }
    touchCardDown(card);
}

void HumanSelection::touchCardDown(const std::shared_ptr<CardView>& card) {
    if (mHost.humanInputType() != HumanInputType::Discard || !card) return;
    mSelectedCard = nullptr;
    const bool quick = mHost.quickCardSelect();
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
        showUnplayableReason(*card);
        return;
    }
    mHost.showCurrentButtons();
    updateGrayCards();
}

// A whole tap without a position. The second half runs just for a card that was selected before,
// so one tap raises a card and the next lowers it.
void HumanSelection::touchCard(const std::shared_ptr<CardView>& card) {
    touchCardDown(card);
    if (mSelectedCard == card) touchCardUp(card);
}

void HumanSelection::onTouchUp(Point global) {
    if (mHost.humanInputType() == HumanInputType::Disabled || !mSelectedCard) return;
    touchCardUp(mHost.getPlayerViewManager()->getMouseDownCard(global));
}

void HumanSelection::touchCardUp(const std::shared_ptr<CardView>& card) {
    if (mHost.humanInputType() == HumanInputType::Disabled || !mSelectedCard) return;
    mSelectedCard = nullptr;
    if (!card || !isListed(mSelectedCards, card)) return;
    removeSelectedCard(card);
    updateGrayCards();
    mHost.showCurrentButtons();
}

void HumanSelection::onHover(Point global) {
    std::shared_ptr<CardView> card;
    if (mHost.humanInputType() == HumanInputType::Discard)
        card = mHost.getPlayerViewManager()->getMouseDownCard(global);
    if (card == mHoveredCard.lock()) return;
    clearHover();
    if (card) {
        card->setFilter(Filter::makeBrightness(HOVER_BRIGHTNESS));
        mHoveredCard = card;
    }
}

void HumanSelection::clearHover() {
    if (auto hovered = mHoveredCard.lock()) hovered->clearFilters();
    mHoveredCard.reset();
}

}  // namespace talvane
