// DiscardJokerRecieveAskButtonManager: the Joker question popup.
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"

#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "game/GameScene.hpp"

namespace talvane {

// Asks the player whether to take a Joker, through one OK/Cancel popup that is built here and
// reused. Both buttons lead to answer(), which passes the stored player id, the card string and
// the choice to the scene. setPlayerIdAndJokerCardStr() must run before show(), since it fills
// both the title and the data the answer sends.
DiscardJokerRecieveAskButtonManager::DiscardJokerRecieveAskButtonManager(GameScene* scene)
    : ButtonManager(scene, _("受け取る")) {
    mPopup = std::make_shared<Popup>(
        "", "", Popup::MODE_OKCANCEL, _("受け取る"), _("受け取らない"), [this](Popup&) { answer(true); },
        [this](Popup&) { answer(false); });
}

DiscardJokerRecieveAskButtonManager::~DiscardJokerRecieveAskButtonManager() {
    // The popup's callbacks capture this, so it must not stay on screen after the manager is gone.
    if (mPopup->isShown()) mPopup->hide();
}

void DiscardJokerRecieveAskButtonManager::setPlayerIdAndJokerCardStr(int playerId,
                                                                     const std::string& jokerCardStr) {
    mPlayerId = playerId;
    mJokerCardStr = jokerCardStr;
    std::string title = _("Joker{0}を受け取りますか？");
    // Built from pieces: GCC 12 at -O3 reports a false -Wrestrict inside std::string for a replace or a
    // one-character assign here.
    if (auto at = title.find("{0}"); at != std::string::npos) {
        std::string shown(title, 0, at);
        // The third character fills the placeholder: "xyA" gives "JokerAを…". A shorter string just
        // drops "{0}".
        if (jokerCardStr.size() >= 3) shown.push_back(jokerCardStr[2]);
        shown.append(title, at + 3, std::string::npos);
        title = std::move(shown);
    }
    mPopup->setTitleText(title);
}

void DiscardJokerRecieveAskButtonManager::show() {
    // shared_from_this() needs a scene already owned by a shared_ptr, so this cannot run from the
    // scene's constructor.
    auto parent = std::static_pointer_cast<DisplayObjectContainer>(mScene->shared_from_this());
    mPopup->show(POPUP_OFFSET_Y, parent);
}

void DiscardJokerRecieveAskButtonManager::hide() {
    ButtonManager::hide();
    if (mPopup->isShown()) mPopup->hide();
}

void DiscardJokerRecieveAskButtonManager::answer(bool isRecieve) {
    mScene->inputDiscardJokerRecieveAsk(mPlayerId, mJokerCardStr, isRecieve);
}

}  // namespace talvane
