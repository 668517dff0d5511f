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
    // The message's font size in the popup and the room kept beside its lines.
    static constexpr float FONT_SIZE_MESSAGE = 13.0f;
    static constexpr float TEXT_MARGIN = 4.0f;

    explicit DiscardJokerRecieveAskButtonManager(ButtonHost* host);
    ~DiscardJokerRecieveAskButtonManager() override;
    // Keeps the seat and Joker asked about; the question names the card the Joker stood for, what taking
    // it means and that a hand of only a Joker cannot finish.
    void setPlayerIdAndJokerCardStr(int playerId, const std::string& jokerCardStr);
    // The question's message for `jokerCardStr` ("J01(D06)"), broken into lines for a panel `width` wide.
    static std::string questionText(const std::string& jokerCardStr, float width);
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
