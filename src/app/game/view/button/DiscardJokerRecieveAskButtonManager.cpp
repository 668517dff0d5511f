// DiscardJokerRecieveAskButtonManager: the Joker question popup.
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"

#include <algorithm>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "common/ui/Popup.hpp"
#include "game/view/CardString.hpp"
#include "game/view/button/ButtonHost.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "game/view/infoView/TurnLog.hpp"

namespace talvane {

DiscardJokerRecieveAskButtonManager::DiscardJokerRecieveAskButtonManager(ButtonHost* host)
    : ButtonManager(host, _("受け取る")) {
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
    mPopup->setTitleText(_("ジョーカーを受け取りますか？"));
    mPopup->setMessageText(questionText(jokerCardStr, mPopup->minWidth()));
}

std::string DiscardJokerRecieveAskButtonManager::questionText(const std::string& jokerCardStr, float width) {
    const std::string card = TurnLog::cardName(CardString::behaveCardOf(jokerCardStr));
    const std::string text = TextFormat::format(
        _("ジョーカーが{0}の代わりに出ていたので、あなたの{0}が場に出ました。受け取ると、次からほかの"
          "カードと一緒に出せます。ただし、手札がジョーカーだけになると上がれません（失格）。受け取らな"
          "ければ、ジョーカーは場から外れます。"),
        {card});
    std::string out;
    for (const auto& line : TableCaption::wrap(text, std::max(80.0f, width - TEXT_MARGIN), FONT_SIZE_MESSAGE))
        out += (out.empty() ? "" : "\n") + line;
    return out;
}

void DiscardJokerRecieveAskButtonManager::show() {
    auto parent = std::static_pointer_cast<DisplayObjectContainer>(mHost->buttonLayer().shared_from_this());
    mPopup->show(POPUP_OFFSET_Y, parent);
}

void DiscardJokerRecieveAskButtonManager::hide() {
    ButtonManager::hide();
    if (mPopup->isShown()) mPopup->hide();
}

void DiscardJokerRecieveAskButtonManager::answer(bool isRecieve) {
    mHost->answerJokerAsk(mPlayerId, mJokerCardStr, isRecieve);
}

}  // namespace talvane
