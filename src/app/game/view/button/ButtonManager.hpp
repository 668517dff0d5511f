// Base of the table's action button sets: up to three textured buttons (execute, pass, cancel) near the
// bottom of the table, placed from the app area, shown with a short slide and hidden with a fade on the
// scene's UI timeline. Subclasses decide what showing means and what the buttons do.
#pragma once

#include "common/gettext/GetText.hpp"

#include <map>
#include <memory>
#include <string>

#include "common/ui/ButtonCustom.hpp"
#include "platform/display/Point.hpp"

namespace talvane {

class ButtonHost;
class Tween;

class ButtonManager {
  public:
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_NO_SELECTED = 1;
    static constexpr int STATE_SELECTED = 2;
    static constexpr int STATE_ENABLE_EXECUTE = 3;
    static constexpr float OFFSET_X = 65.0f;
    static constexpr float DELTA_Y = 30.0f;
    static constexpr double ANIMATION_TIME = 0.22;
    static constexpr double HIDE_TIME = 0.2;
    static constexpr double DELAY = 0.0;
    static constexpr float TEMPLATE_SCALE = 0.7f;
    static constexpr float BUTTON_SCALE = 0.9f;
    static constexpr float FONT_SIZE = 20.0f;
    // Share of a button's size added on each side by isButtonArea.
    static constexpr float AREA_MARGIN = 0.3f;
    // Units between the button row and the hand above it, and between the buttons and the app area's foot.
    static constexpr float HAND_GAP = 2.0f;
    static constexpr float BOTTOM_MARGIN = 4.0f;
    static inline const std::string TEXTURE_NAME = "DiscardButtonMC";

    // The scene owns the set and outlives it; the buttons are added to the scene on top of its content.
    // Labels are the texts to show (already translated).
    ButtonManager(ButtonHost* host, const std::string& executeLabel = _("実  行"), bool hasPass = true,
                  bool hasCancel = true);
    virtual ~ButtonManager();
    ButtonManager(const ButtonManager&) = delete;
    ButtonManager& operator=(const ButtonManager&) = delete;

    // Anchors and buttons placed for the current game area and app area.
    virtual void recalcLayout();
    // Every button invisible at once; state none.
    virtual void reset();
    virtual void show() {}
    // Fades the buttons out; state none.
    virtual void hide();
    // Whether a scene point lies in the area of a visible button grown by 30% of its size on every side.
    bool isButtonArea(Point scenePoint) const;

    int state() const { return mState; }
    const std::shared_ptr<ButtonCustom>& executeButton() const { return mExecuteButton; }
    const std::shared_ptr<ButtonCustom>& passButton() const { return mPassButton; }
    const std::shared_ptr<ButtonCustom>& cancelButton() const { return mCancelButton; }
    Point executeButtonPt() const { return mExecuteButtonPt; }
    Point passButtonPt() const { return mPassButtonPt; }
    // y of the button row: the app area's height x 0.86, 0.88 or 0.92 by its aspect, moved down clear of
    // the human's resting hand (HAND_GAP) and kept with the buttons whole inside the app area
    // (BOTTOM_MARGIN), which wins when both cannot hold.
    float buttonRowY() const;

  protected:
    void showButton(const std::shared_ptr<ButtonCustom>& button, Point& anchor);
    void hideButton(const std::shared_ptr<ButtonCustom>& button);
    virtual void onExecuteClick() {}
    virtual void onPassClick() {}
    virtual void onCancelClick() {}

    ButtonHost* mHost;
    std::shared_ptr<ButtonCustom> mExecuteButton, mPassButton, mCancelButton;
    Point mExecuteButtonPt{}, mPassButtonPt{}, mCancelButtonPt{};
    int mState = STATE_NONE;

  private:
    // The fade-out still running for a button, if any: a button shown again while it fades must not vanish
    // when the fade ends.
    bool isFading(const ButtonCustom* button) const;
    void stopFade(const ButtonCustom* button);

    std::map<const ButtonCustom*, std::weak_ptr<Tween>> mFades;
    std::shared_ptr<ButtonCustom> makeButton(const std::string& label, void (ButtonManager::*onClick)());
};

}  // namespace talvane
