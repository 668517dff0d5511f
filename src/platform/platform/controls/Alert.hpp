// A modal message: a centred panel with a bold title, a message and a row of buttons, over a dimmed
// overlay that blocks every touch below it. A press on a button closes the alert and then reports the
// button's index. Touches on the backdrop do nothing. The keys move a
// focus among the buttons and press one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/KeyFocus.hpp"
#include "platform/controls/Overlay.hpp"
#include "platform/controls/Theme.hpp"

namespace talvane {

class Stage;
class TextField;

class Alert : public Overlay {
  public:
    // Opens an alert on `stage`; `onClose` (may be empty) hears the pressed button's index.
    static std::shared_ptr<Alert> show(const Theme& theme, Stage& stage, std::string title,
                                       std::string message, std::vector<std::string> buttons,
                                       std::function<void(int)> onClose = nullptr);

    Alert(const Theme& theme, std::string title, std::string message, std::vector<std::string> buttons,
          std::function<void(int)> onClose);
    ~Alert() override;

    const std::string& title() const { return mTitle; }
    const std::string& message() const { return mMessage; }
    const std::vector<std::string>& buttonLabels() const { return mButtonLabels; }
    // The button's view (for tests: where to touch), null out of range.
    std::shared_ptr<Sprite> buttonView(int index) const;
    // The panel, in stage units.
    const std::shared_ptr<Sprite>& panel() const { return mPanel; }
    // Closes as if button `index` was pressed (an index out of range closes with -1).
    void closeWith(int index);
    // The keyboard, which stays in the alert while it is open: Tab and the arrows move the focus among
    // the buttons, Enter or Space press the focused one (the last button while none is focused). True
    // when the key did something. The back key is the owner's.
    bool onKey(int keyCode);
    // Shows the focus on the last button (the one the back key would press).
    void showFocus();
    const KeyFocus& keyFocus() const { return mFocus; }

  protected:
    void stageResized(float width, float height) override;

  private:
    void build(float stageWidth);
    void onButtonTouch(int index, class TouchEvent& event);

    Theme mTheme;
    std::string mTitle, mMessage;
    std::vector<std::string> mButtonLabels;
    std::function<void(int)> mOnClose;
    std::shared_ptr<Sprite> mPanel;
    std::vector<std::shared_ptr<Sprite>> mButtons;
    bool mClosed = false;
    bool mBuilt = false;
    KeyFocus mFocus;
};

}  // namespace talvane
