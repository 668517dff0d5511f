// The Joker question: a modal popup asking whether the human takes the Joker back into the hand.
// Its three buttons are never shown; the popup's two buttons answer the engine.
#pragma once

#include <memory>
#include <string>

#include "game/view/button/ButtonManager.hpp"

namespace talvane {

class Popup;

class DiscardJokerRecieveAskButtonManager : public ButtonManager {
  public:
    static constexpr float POPUP_OFFSET_Y = 0.3f;

    explicit DiscardJokerRecieveAskButtonManager(GameScene* scene);
    ~DiscardJokerRecieveAskButtonManager() override;
    // Keeps the seat and Joker asked about; the title names the Joker's number (third character).
    void setPlayerIdAndJokerCardStr(int playerId, const std::string& jokerCardStr);
    void show() override;
    void hide() override;
    const std::shared_ptr<Popup>& popup() const { return mPopup; }
    int playerId() const { return mPlayerId; }
    const std::string& jokerCardStr() const { return mJokerCardStr; }

  private:
    void answer(bool isRecieve);

    std::shared_ptr<Popup> mPopup;
    int mPlayerId = -1;
    std::string mJokerCardStr;
};

}  // namespace talvane
