// The app's dialog box: a title, a message and up to two buttons on a dark translucent panel centred on the
// app area. Modes: "popup" (texts only, lets touches through, not modal), "ok" and "okCancel" (modal). Only
// the most recently shown popup is on display; a modal one darkens the screen behind it with the shared
// backdrop, and hiding it brings back the one shown before. Buttons do not close the popup: callbacks call
// hide(). Sizes are logical units.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/ButtonCustom.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class Popup : public Sprite {
  public:
    static inline const std::string MODE_POPUP = "popup";
    static inline const std::string MODE_OK = "ok";
    static inline const std::string MODE_OKCANCEL = "okCancel";

    // Layout margins.
    static constexpr float MARGIN_TOP = 5.0f;
    static constexpr float MARGIN_SIDE = 7.0f;
    static constexpr float MARGIN_BOTTOM = 8.0f;
    static constexpr float MARGIN_ABOVE_BUTTONS = 15.0f;
    static constexpr float BUTTON_GAP = 10.0f;
    static constexpr float MIN_WIDTH_RATIO = 0.78f;
    // The panel is opaque so that no card or label of the screen behind shows through its text; a modal
    // popup also dims the whole app area behind it.
    static constexpr unsigned PANEL_COLOR = 0x2A2F36;
    static constexpr float PANEL_ALPHA = 1.0f;
    static constexpr float BACKDROP_ALPHA = 0.55f;
    static constexpr float BUTTON_WIDTH = 100.0f;
    static constexpr float BUTTON_HEIGHT = 30.0f;
    // Room kept below a modal popup for the native ad on phones, and the spare room under the ad.
    static constexpr float NATIVE_AD_HEIGHT = 115.0f;
    static constexpr float NATIVE_AD_SPARE = 7.0f;

    // Runs on the button's "click"; the popup is passed so the callback can hide it without holding it
    // (a callback that captures the popup's shared_ptr would keep it alive for ever).
    using Callback = std::function<void(Popup&)>;

    // How popups reach the native ads (phones only). Start-up installs the ad manager's calls; without
    // them no ad is shown.
    struct NativeAds {
        std::string popupModalUnit;  // below a modal popup
        std::string gameEndUnit;     // below the game-result popup
        std::function<void(const std::string& unit)> load;
        // x, y, width and height in screen pixels; colour as six hex digits.
        std::function<void(const std::string& unit, double x, double y, double width, double height,
                           double alpha, const std::string& color)>
            show;
        std::function<void(const std::string& unit)> hide;
    };
    static void setNativeAds(NativeAds ads);
    static const NativeAds& nativeAds();

    // okLabel / cancelLabel: none gives _("OK") / _("キャンセル"). Callbacks may be empty.
    Popup(const std::string& title, const std::string& message, const std::string& mode = MODE_POPUP,
          std::optional<std::string> okLabel = std::nullopt,
          std::optional<std::string> cancelLabel = std::nullopt, Callback okCallback = nullptr,
          Callback cancelCallback = nullptr);
    ~Popup() override;

    // Lays out, centres the popup at x = half the app width, y = offsetY x the app height, and puts it on
    // display in `parent` (the display stage when null). A popup already shown is only laid out and
    // placed again.
    void show(float offsetY, std::shared_ptr<DisplayObjectContainer> parent = nullptr);
    // Takes the popup off the display and out of the popup list; the previous popup comes back.
    void hide();
    // True while the popup is in the popup list (on display, or behind a newer popup).
    bool isShown() const;

    // Take effect at the next show().
    void setTitleText(const std::string& text);
    void setMessageText(const std::string& text);
    const std::string& mode() const { return mMode; }
    bool isModal() const { return mIsModal; }
    void setIsModal(bool v) { mIsModal = v; }
    // The container the popup is shown in; null while hidden.
    std::shared_ptr<DisplayObjectContainer> getPopupParent() const { return mPopupParent.lock(); }

    const std::shared_ptr<TextField>& titleField() const { return mTitleField; }
    const std::shared_ptr<TextField>& messageField() const { return mMessageField; }
    const std::shared_ptr<Quad>& background() const { return mBackground; }
    const std::shared_ptr<ButtonCustom>& okButton() const { return mOkButton; }
    const std::shared_ptr<ButtonCustom>& cancelButton() const { return mCancelButton; }
    float minWidth() const { return mMinWidth; }

    // Sizes the background and places the texts and buttons; derived popups may lay out their own way.
    virtual void recalcLayout();

    // Every popup shown and not hidden, in order of showing (the last is on display).
    static const std::vector<std::shared_ptr<Popup>>& popupList();
    // The dark full-screen rectangle behind a modal popup; null before the first popup is made.
    static const std::shared_ptr<Quad>& backdrop();
    // The back key's first duty: when the popup on display is modal, presses its cancel button (its OK
    // button when it has no cancel) and answers true; false when no modal popup is on display.
    static bool dismissTopModal();
    // The keyboard (the keys stay in the popup on display while it has a button shown): its buttons that
    // are shown, in display order (a result's share buttons, then OK and cancel).
    std::vector<std::shared_ptr<ButtonCustom>> keyButtons() const;
    // The button Enter presses while none of the popup's has the focus: OK unless set (cancel when there
    // is no OK).
    std::shared_ptr<ButtonCustom> enterButton() const;
    void setEnterButton(const std::shared_ptr<ButtonCustom>& button) { mEnterButton = button; }
    // The popup that takes the keys: the one on display, when it has a button shown; null otherwise.
    static std::shared_ptr<Popup> keyPopup();

    // Drops the list and the backdrop (tests).
    static void resetShared();

  protected:
    // Replaces the title field (derived popups with a styled title).
    void setTitleField(std::shared_ptr<TextField> field);
    // The native-ad unit shown below this popup now: the modal unit while modal, none otherwise. The
    // game-result popup answers the game-end unit.
    virtual std::string nativeAdUnit() const;

  private:
    static std::shared_ptr<TextField> makeText(const std::string& text, float size);
    std::shared_ptr<ButtonCustom> makeButton(const std::string& label, Callback callback);
    void placeNativeAd();

    static void addToList(const std::shared_ptr<Popup>& popup);
    static void removeFromList(const Popup* popup);
    static void takeAllOffDisplay();
    static void showLast();

    std::string mMode;
    bool mIsModal = false;
    float mMinWidth = 0.0f;
    std::shared_ptr<TextField> mTitleField, mMessageField;
    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<ButtonCustom> mOkButton, mCancelButton;
    std::weak_ptr<DisplayObjectContainer> mPopupParent;
    std::string mShownAdUnit;  // the unit shown with this popup, empty when none
    std::weak_ptr<ButtonCustom> mEnterButton;
};

}  // namespace talvane
