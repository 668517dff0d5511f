// DiscardJokerRecieveAskButtonManager: the Joker question popup.
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "common/ui/Popup.hpp"
#include "game/GameScene.hpp"

namespace talvane {

DiscardJokerRecieveAskButtonManager::DiscardJokerRecieveAskButtonManager(GameScene* scene)
    : ButtonManager(scene, _("受け取る")) {
    mPopup = std::make_shared<Popup>(
        "", "", Popup::MODE_OKCANCEL, _("受け取る"), _("受け取らない"), [this](Popup&) { answer(true); },
        [this](Popup&) { answer(false); });
}

DiscardJokerRecieveAskButtonManager::~DiscardJokerRecieveAskButtonManager() {
    if (mPopup->isShown()) mPopup->hide();
}

void DiscardJokerRecieveAskButtonManager::setPlayerIdAndJokerCardStr(int playerId,
                                                                     const std::string& jokerCardStr) {
    mPlayerId = playerId;
    mJokerCardStr = jokerCardStr;
    std::string number;
    if (jokerCardStr.size() >= 3) number = jokerCardStr.substr(2, 1);
    mPopup->setTitleText(TextFormat::format(_("Joker{0}を受け取りますか？"), {number}));
}

void DiscardJokerRecieveAskButtonManager::show() {
    auto parent = std::static_pointer_cast<DisplayObjectContainer>(mScene->shared_from_this());
    mPopup->show(POPUP_OFFSET_Y, parent);
}

void DiscardJokerRecieveAskButtonManager::hide() {
    ButtonManager::hide();
    if (mPopup->isShown()) mPopup->hide();
}

void DiscardJokerRecieveAskButtonManager::answer(bool isRecieve) {
    mScene->turnLoop().inputDiscardJokerRecieveAsk(mPlayerId, mJokerCardStr, isRecieve);
}

}  // namespace talvane
