// The pattern the rule, setting and score screens share: a panel screen of the control kit whose content is
// a grouped list built from the screen's sections, each control carrying its key as its name and reading
// its value from a private engine when built; every change is sent at once. Help icons open callouts; the
// reset row asks with an alert and then rebuilds the list from fresh values; the share, follow, review and
// support rows reach the platform; close plays the click and pops the host scene.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/screens/OptionEngine.hpp"
#include "game/ui/screens/OptionSection.hpp"
#include "platform/controls/Button.hpp"
#include "platform/controls/KeyFocus.hpp"
#include "platform/controls/PanelScreen.hpp"

namespace talvane {

class Alert;
class ButtonCustom;
class Callout;
class GroupedList;
class GroupedListRow;
class PickerList;

class OptionScreen : public PanelScreen {
  public:
    // Toggles and sliders are shown a little smaller than the kit draws them.
    static constexpr float CONTROL_SCALE = 0.95f;
    // Between controls side by side and between a value and its unit. The kit lays out in logical units,
    // so this is already five device pixels times the content scale factor.
    static constexpr float GROUP_GAP = 5.0f;
    static inline const std::string ALERT_OK = "    OK    ";
    static inline const std::string ALERT_CANCEL = "    Cancel    ";
    // Keys of the rows every screen ends with.
    static inline const std::string KEY_FRIEND = "friend";
    static inline const std::string KEY_FOLLOW = "follow";
    static inline const std::string KEY_REVIEW = "WriteReview";
    static inline const std::string KEY_SUPPORT = "support";

    // The app's control-kit theme: skins from the theme asset store (none loaded: a theme without skins).
    static Theme appTheme();

    OptionScreen(const Theme& theme, OptionEngine::Store store);
    ~OptionScreen() override;

    OptionEngine& engine() { return mEngine; }
    // Null until the screen is initialised.
    const std::shared_ptr<GroupedList>& list() const { return mList; }
    // The control built for a key (a picker, toggle, slider, button or value text), or null.
    std::shared_ptr<DisplayObject> control(const std::string& key) const;
    template <class T>
    std::shared_ptr<T> controlAs(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(control(key));
    }
    // The help icon of the row of a key, or null when the row has none.
    std::shared_ptr<ButtonCustom> helpIcon(const std::string& key) const;
    // The alert or callout this screen has open, or null.
    std::shared_ptr<Alert> openAlert() const;
    std::shared_ptr<Callout> openCallout() const;

    // Closes whatever this screen has open over it (an alert as if its last button was pressed, a callout,
    // a picker's list); false when nothing was open. The host scene's back key uses it first.
    bool closePopups();
    // The close button: the click, then the host scene pops. Nothing when the screen is in no scene.
    void close();
    // Builds the list again from fresh engine values, keeping the scroll position where it can (and the
    // keyboard's focus on the same control).
    void rebuild();

    // The keyboard. While an alert or a picker's list is open the keys stay in it; an open help callout
    // closes at the next key. Otherwise Tab and the arrows move the focus along the header buttons, then
    // each row's help mark and control (Left/Right change a slider instead), scrolling it into view;
    // Enter or Space press the focused control: a button runs, a toggle flips, a picker opens its list
    // with the chosen item highlighted, a help mark opens its callout. True when the key did something.
    // The back key is the host scene's.
    bool onKey(int keyCode);
    const KeyFocus& keyFocus() const { return mFocus; }
    // The row of a key, or null.
    std::shared_ptr<GroupedListRow> row(const std::string& key) const;
    // Whether the stores hold a game in progress (asked when the screen initialises); rows changed then
    // say under their label when the change takes effect.
    bool gameInProgress() const { return mGameInProgress; }

    // The text of the support post: a mention of the maker's account, a blank, the tag mark, the display
    // title, the exclamation on iOS and a blank.
    virtual std::string supportMessage() const;
    // A record as the score rows show it: whole numbers as they are; with `divisor` 100 (hundredths) in the
    // shortest decimal form (125 -> "1.25", 50 -> "0.5", 100 -> "1").
    static std::string formatRecord(double value, double divisor);

  protected:
    void initialize() override;

    // The rows of the list, in order, with their help; texts translated (asked each time the list is built).
    virtual std::vector<OptionSection> sections() = 0;
    // The key of the reset row ("ResetRule", ...).
    virtual std::string resetKey() const = 0;
    // After a user's change was sent to the engine.
    virtual void onValueChanged(const OptionRow& /*row*/, int /*value*/) {}
    // When a drag (or page) of a slider ends, with the value it left.
    virtual void onSliderEnd(const OptionRow& /*row*/, int /*value*/) {}
    // A button whose key the shared rows do not know.
    virtual void onAction(const std::string& /*key*/) {}

    // The rows every screen ends with: reset (its label and key), share, review and support.
    static std::vector<OptionRow> closingRows(const std::string& resetLabel, const std::string& resetKey);
    // A header button that runs `onPress`.
    std::shared_ptr<Button> headerButton(const std::string& label, Button::Style style,
                                         std::function<void()> onPress);
    // Shows an alert of the kit over the stage (one at a time); `onClose` hears the button's index.
    void showAlert(const std::string& message, std::vector<std::string> buttons,
                   std::function<void(int)> onClose = nullptr);

  private:
    void buildList();
    std::shared_ptr<DisplayObject> buildAccessory(const OptionRow& row);
    std::shared_ptr<DisplayObject> buildValue(const OptionRow& row);
    std::shared_ptr<ButtonCustom> buildHelpIcon(const std::string& key, const std::string& text);
    std::shared_ptr<Button> buildButton(const std::string& key, const std::string& label);
    void runAction(const std::string& key);
    void confirmReset();
    void recommend();
    void openHelp(ButtonCustom& icon, const std::string& text);
    // The engine of the row's store.
    OptionEngine& engineOf(const OptionRow& row);
    // After a user's change of `row` was stored: the row's note while a game is in progress.
    void noteChange(const OptionRow& row);
    KeyFocus::Targets keyTargets() const;
    // The focus back on the control it was on before an alert took it.
    void restoreFocus();
    std::string focusedKey() const;

    OptionEngine mEngine;
    std::shared_ptr<GroupedList> mList;
    std::vector<OptionSection> mSections;  // as last built (rows referenced by the controls' handlers)
    std::map<std::string, std::shared_ptr<DisplayObject>> mControls;
    std::map<std::string, std::shared_ptr<ButtonCustom>> mHelpIcons;
    std::map<std::string, std::shared_ptr<GroupedListRow>> mRows;
    std::map<OptionEngine::Store, std::unique_ptr<OptionEngine>> mOtherEngines;
    std::vector<std::string> mChangedKeys;  // changed while a game is in progress, kept over rebuilds
    bool mGameInProgress = false;
    KeyFocus mFocus;
    std::string mReturnFocusKey;  // the control's key while an alert holds the focus
    std::vector<std::shared_ptr<PickerList>> mPickers;
    std::weak_ptr<Alert> mAlert;
    std::weak_ptr<Callout> mCallout;
    // Alive while the screen is: popups that outlive it find it gone.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace talvane
