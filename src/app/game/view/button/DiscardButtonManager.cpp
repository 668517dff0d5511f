// DiscardButtonManager: the state table of the turn's buttons and their commands.
#include "common/gettext/GetText.hpp"
#include "game/view/button/DiscardButtonManager.hpp"

#include "game/GameScene.hpp"

namespace talvane {

DiscardButtonManager::DiscardButtonManager(GameScene* scene) : ButtonManager(scene, _("出  す")) {}

void DiscardButtonManager::show() {
    bool selected = mScene->getSelectedCardsNum() > 0;
    bool execute = mScene->canExecute();
    bool pass = mScene->canPass();
    int next = !selected ? STATE_NO_SELECTED : (execute ? STATE_ENABLE_EXECUTE : STATE_SELECTED);
    if (next == mState) return;
    mState = next;
    switch (next) {
        case STATE_NO_SELECTED:
            hideButton(mCancelButton);
            hideButton(mExecuteButton);
            if (pass) {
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

void DiscardButtonManager::onExecuteClick() {
    mScene->inputDiscard(mScene->getSelectedCardsStr());
}

void DiscardButtonManager::onPassClick() {
    mScene->inputDiscard("pass");
}

void DiscardButtonManager::onCancelClick() {
    mScene->onButtonCancel();
}

}  // namespace talvane
