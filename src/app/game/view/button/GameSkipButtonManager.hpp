// The skip button offered once the human has finished, and the waiting popup shown while the remaining
// turns are played out.
#pragma once

#include <memory>

#include "game/view/button/ButtonManager.hpp"

namespace talvane {

class Popup;

class GameSkipButtonManager : public ButtonManager {
  public:
    static constexpr float ANCHOR_X = 0.3f;
    static constexpr float ANCHOR_Y = 0.68f;
    static constexpr float POPUP_OFFSET_Y = 0.4f;

    explicit GameSkipButtonManager(ButtonHost* host);
    ~GameSkipButtonManager() override;
    // Puts the skip button up at once, 30 units below its anchor.
    // After a screen-size change the skip button takes the play button's place.
    void recalcLayout() override;
    void show() override;
    void showPopup();
    void hide() override;
    const std::shared_ptr<Popup>& popup() const { return mPopup; }

  protected:
    void onExecuteClick() override;

  private:
    std::shared_ptr<Popup> mPopup;
    Point mSkipButtonPt{};
};

}  // namespace talvane
