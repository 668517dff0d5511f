// GameSkipButtonManager: the skip button and the waiting popup.
#include "game/view/button/GameSkipButtonManager.hpp"

#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "game/view/button/ButtonHost.hpp"

namespace talvane {

GameSkipButtonManager::GameSkipButtonManager(ButtonHost* host)
    : ButtonManager(host, _("スキップ"), false, false) {
    Rectangle area = host->getGameArea();
    mSkipButtonPt = {area.width * ANCHOR_X, area.height * ANCHOR_Y};
    mPopup = std::make_shared<Popup>(_("スキップ中"), _("    少々お待ちください。    "), Popup::MODE_POPUP);
    mPopup->setTouchable(false);
}

GameSkipButtonManager::~GameSkipButtonManager() {
    if (mPopup->isShown()) mPopup->hide();
}

void GameSkipButtonManager::recalcLayout() {
    // The base must run first, since it computes the mExecuteButtonPt copied next.
    ButtonManager::recalcLayout();
    mSkipButtonPt = mExecuteButtonPt;
}

// Sets the button directly instead of through showButton: no slide, and mState is unchanged.
void GameSkipButtonManager::show() {
    if (!mExecuteButton) return;
    mExecuteButton->setTouchable(true);
    mExecuteButton->setVisible(true);
    mExecuteButton->setAlpha(1.0f);
    mExecuteButton->setX(mSkipButtonPt.x);
    mExecuteButton->setY(mSkipButtonPt.y + DELTA_Y);
}

void GameSkipButtonManager::showPopup() {
    auto parent = std::static_pointer_cast<DisplayObjectContainer>(mHost->buttonLayer().shared_from_this());
    mPopup->show(POPUP_OFFSET_Y, parent);
}

void GameSkipButtonManager::hide() {
    ButtonManager::hide();
    if (mPopup->isShown()) mPopup->hide();
}

void GameSkipButtonManager::onExecuteClick() {
    mHost->executeGameSkip();
}

}  // namespace talvane
