// DiscardButtonManager: the state table of the turn's buttons and their commands.
#include "game/view/button/DiscardButtonManager.hpp"

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "game/view/button/ButtonHost.hpp"

namespace talvane {

DiscardButtonManager::DiscardButtonManager(ButtonHost* host) : ButtonManager(host, _("出  す")) {
    mHintButton = ButtonCustom::createPlain(HINT_WIDTH, HINT_HEIGHT, 0x2A6E3F, _("ヒント"), 6.0f);
    mHintButton->setPivotX(HINT_WIDTH / 2);
    mHintButton->setPivotY(HINT_HEIGHT / 2);
    mHintButton->setFontName(Common::FONT_REGULAR);
    mHintButton->setFontSize(HINT_FONT_SIZE);
    mHintButton->setFontColor(0xFFFFFF);
    mHintButton->setIsDownDark(true);
    mHintButton->setAccessible(ButtonCustom::ROLE, _("ヒント（おすすめの手）"));
    mHintButton->addEventListener(ButtonCustom::CLICK, [this](Event&) {
        SoundManager::playClick();
        mHost->showSelectionHint();
    });
    mHost->buttonLayer().addChild(mHintButton);
    DiscardButtonManager::recalcLayout();
    DiscardButtonManager::reset();
}

DiscardButtonManager::~DiscardButtonManager() {
    mHintButton->removeFromParent();
}

void DiscardButtonManager::recalcLayout() {
    ButtonManager::recalcLayout();
    if (!mHintButton) return;
    mHintButtonPt = {EDGE_GAP + HINT_WIDTH / 2, buttonRowY()};
    mHintButton->setX(mHintButtonPt.x);
    mHintButton->setY(mHintButtonPt.y);
}

void DiscardButtonManager::reset() {
    ButtonManager::reset();
    if (!mHintButton) return;
    mHintButton->setVisible(false);
    mHintButton->setTouchable(false);
}

void DiscardButtonManager::hide() {
    ButtonManager::hide();
    hideButton(mHintButton);
}

void DiscardButtonManager::show() {
    showButton(mHintButton, mHintButtonPt);
    bool selected = mHost->selectedCardsNum() > 0;
    bool execute = mHost->canPlaySelection();
    bool pass = mHost->canPassSelection();
    int next = !selected ? STATE_NO_SELECTED : (execute ? STATE_ENABLE_EXECUTE : STATE_SELECTED);
    if (next == mState) return;
    mState = next;
    switch (next) {
        case STATE_NO_SELECTED:
            hideButton(mCancelButton);
            hideButton(mExecuteButton);
            if (pass) {
                updatePassLabel();
                showButton(mPassButton, mPassButtonPt);
            } else {
                hideButton(mPassButton);
            }
            break;
        case STATE_SELECTED:
            hideButton(mPassButton);
            hideButton(mExecuteButton);
            showButton(mCancelButton, mCancelButtonPt);
            break;
        default:
            hideButton(mPassButton);
            showButton(mCancelButton, mCancelButtonPt);
            showButton(mExecuteButton, mExecuteButtonPt);
            break;
    }
}

void DiscardButtonManager::updatePassLabel() {
    if (!mPassButton) return;
    // Counted down once at most one pass is left before the next one puts the player out.
    const int left = mHost->passesLeft();
    mPassButton->setText(left >= 0 && left <= 1
                             ? TextFormat::format(_("パス(残り{0}回)"), {std::to_string(left)})
                             : _("パ  ス"));
}

void DiscardButtonManager::onExecuteClick() {
    mHost->playSelection();
}

void DiscardButtonManager::onPassClick() {
    mHost->requestPass();
}

void DiscardButtonManager::onCancelClick() {
    mHost->cancelSelection();
}

}  // namespace talvane
