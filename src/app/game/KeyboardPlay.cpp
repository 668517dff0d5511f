// KeyboardPlay: the keys of a turn, the Tab order and pressing a button from the keyboard.
#include "game/KeyboardPlay.hpp"

#include <algorithm>

#include "common/ui/ButtonCustom.hpp"
#include "common/ui/Popup.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "game/HumanSelection.hpp"
#include "game/TableHost.hpp"
#include "game/TurnLoop.hpp"
#include "game/view/CardView.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/button/ButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "platform/display/KeyboardEvent.hpp"

namespace talvane {

namespace {

// Turns key presses into table actions around a single focus, which is the ring's target together
// with the on-hand flag and a remembered card index. A shown modal question has first claim on the
// keys; otherwise they go to the hand, the listed buttons or the scene. Button lists are rebuilt
// when needed, so a focused button is found again by pointer and not by a stored position.
// Restoring the hand's drawing order depends on both the flag and the ring, so it has to run
// before either of them changes.
bool isShownButton(const std::shared_ptr<DisplayObjectContainer>& b) {
    return b && b->visible() && b->touchable() && b->stage();
}

}  // namespace

KeyboardPlay::KeyboardPlay(TableHost& host, HumanSelection& selection, TurnLoop& turns)
    : mHost(host), mSelection(selection), mTurns(turns), mRing(std::make_shared<FocusRing>()) {}

std::shared_ptr<CardView> KeyboardPlay::cardAt(int index) const {
    auto human = mHost.getPlayerViewManager()->getHumanPlayer();
    if (!human || index < 0 || index >= static_cast<int>(human->getCards().size())) return nullptr;
    return human->getCards()[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<DisplayObjectContainer>> KeyboardPlay::questionButtons() const {
    std::vector<std::shared_ptr<DisplayObjectContainer>> out;
    const auto& list = Popup::popupList();
    // Only the last popup in the list is looked at, so a modal one below a non-modal one does not
    // count as a question.
    if (list.empty() || !list.back()->isModal() || !list.back()->isShown()) return out;
    // OK goes in first, which makes it the button that Enter or Space presses when the ring is on
    // neither.
    for (const auto& b : {list.back()->okButton(), list.back()->cancelButton()})
        if (b) out.push_back(b);
    return out;
}

std::vector<std::shared_ptr<DisplayObjectContainer>> KeyboardPlay::buttons() const {
    auto question = questionButtons();
    if (!question.empty()) return question;
    std::vector<std::shared_ptr<DisplayObjectContainer>> out;
    if (ButtonManager* set = mHost.getCurrentButtonManager()) {
        for (const auto& b : {set->executeButton(), set->passButton(), set->cancelButton()})
            if (isShownButton(b)) out.push_back(b);
    }
    auto* skip = mHost.getGameSkipButtonManager();
    if (skip && isShownButton(skip->executeButton())) out.push_back(skip->executeButton());
    for (const auto& item : mHost.topButtons())
        if (isShownButton(item)) out.push_back(item);
    return out;
}

bool KeyboardPlay::focusCard(int index) {
    if (mHost.humanInputType() != HumanInputType::Discard) return false;
    auto human = mHost.getPlayerViewManager()->getHumanPlayer();
    if (!human || human->getCards().empty()) return false;
    mCardIndex = std::clamp(index, 0, static_cast<int>(human->getCards().size()) - 1);
    mOnHand = true;
    // The focused card is drawn whole, above its neighbours.
    human->updateCardsOrder();
    human->bringToFront(cardAt(mCardIndex));
    mRing->attachTo(cardAt(mCardIndex));
    return true;
}

void KeyboardPlay::focusButton(const std::shared_ptr<DisplayObjectContainer>& button) {
    restoreHandOrder();
    mOnHand = false;
    mRing->attachTo(button);
}

void KeyboardPlay::press(DisplayObjectContainer& button) {
    // As a completed tap: the table's buttons act on "click", the scene's text items on "triggered".
    if (dynamic_cast<ButtonCustom*>(&button)) {
        button.dispatchEventWith(ButtonCustom::CLICK);
    } else {
        button.dispatchEventWith(SpriteButtonCustom::TRIGGERED, true);
    }
}

bool KeyboardPlay::moveAmong(const std::vector<std::shared_ptr<DisplayObjectContainer>>& list, int step) {
    if (list.empty()) return false;
    auto at = std::find_if(list.begin(), list.end(), [this](const auto& b) { return b.get() == focused(); });
    // When the ring is off or on something outside the list, a forward step enters at the first
    // button and a backward step at the last.
    if (at == list.end()) {
        focusButton(step > 0 ? list.front() : list.back());
        return true;
    }
    const int i = static_cast<int>(at - list.begin()) + step;
    // Past the last button the focus goes back to the hand (when it takes a focus).
    if ((i < 0 || i >= static_cast<int>(list.size())) && questionButtons().empty() && focusCard(mCardIndex)) {
        return true;
    }
    const int n = static_cast<int>(list.size());
    // The % operator keeps the sign of a negative number, hence the added n: with three buttons,
    // -1 gives -1, then 2, the last button; 3 gives 0, the first.
    focusButton(list[static_cast<std::size_t>((i % n + n) % n)]);
    return true;
}

bool KeyboardPlay::onKey(int code) {
    mUsed = true;
    const auto question = questionButtons();
    if (!question.empty()) {
        if (code == KeyboardEvent::LEFT || code == KeyboardEvent::RIGHT || code == KeyboardEvent::TAB) {
            return moveAmong(question, code == KeyboardEvent::LEFT ? -1 : 1);
        }
        if (code == KeyboardEvent::ENTER || code == KeyboardEvent::KEYPAD_ENTER ||
            code == KeyboardEvent::SPACE) {
            auto* target = focused();
            const bool onQuestion = std::any_of(question.begin(), question.end(),
                                                [target](const auto& b) { return b.get() == target; });
            press(onQuestion ? *target : *question.front());
            mRing->attachTo(nullptr);
            return true;
        }
        return false;
    }
    switch (code) {
        case KeyboardEvent::LEFT:
        case KeyboardEvent::RIGHT: {
            const int step = code == KeyboardEvent::LEFT ? -1 : 1;
            return focusCard(mOnHand && focused() ? mCardIndex + step : mCardIndex);
        }
        case KeyboardEvent::TAB:
            return moveAmong(buttons(), 1);
        case KeyboardEvent::SPACE:
            if (!mOnHand && focused()) {
                press(*focused());
                return true;
            }
            if (auto card = focused() ? cardAt(mCardIndex) : nullptr) {
                mSelection.touchCard(card);
                return true;
            }
            return focusCard(mCardIndex);
        case KeyboardEvent::ENTER:
        case KeyboardEvent::KEYPAD_ENTER:
            if (!mOnHand && focused()) {
                press(*focused());
                return true;
            }
            if (mHost.humanInputType() == HumanInputType::Discard && mSelection.canExecute()) {
                mTurns.inputDiscard(mSelection.getSelectedCardsStr());
                return true;
            }
            return false;
        case KeyboardEvent::KEY_H:
            if (mHost.humanInputType() != HumanInputType::Discard) return false;
            mSelection.showHint();
            return true;
        case KeyboardEvent::KEY_P: {
            ButtonManager* set = mHost.getCurrentButtonManager();
            if (!set || !isShownButton(set->passButton())) return false;
            mHost.requestPass();
            return true;
        }
        default:
            return false;
    }
}

void KeyboardPlay::restoreHandOrder() {
    auto human = mHost.getPlayerViewManager()->getHumanPlayer();
    if (human && mOnHand && focused()) human->updateCardsOrder();
}

void KeyboardPlay::refresh() {
    // A card that left the hand takes no ring along; a button that is gone neither.
    auto* target = focused();
    if (target && (!target->stage() || !target->visible() ||
                   (mOnHand && (mHost.humanInputType() != HumanInputType::Discard ||
                                cardAt(mCardIndex).get() != target)))) {
        restoreHandOrder();
        mRing->attachTo(nullptr);
    }
    if (mUsed && mOnHand && !focused() && mHost.humanInputType() == HumanInputType::Discard) {
        focusCard(mCardIndex);
    }
}

void KeyboardPlay::reset() {
    restoreHandOrder();
    mRing->attachTo(nullptr);
    mCardIndex = 0;
    // mUsed is kept, so with the flag back on the hand the next refresh during discard input puts
    // the ring on the first card.
    mOnHand = true;
}

}  // namespace talvane
