// Popup: construction, layout, the shared popup list with its backdrop, and the native ad placement.
#include "common/ui/Popup.hpp"

#include <algorithm>
#include <cmath>

#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/gettext/GetText.hpp"
#include "platform/controls/KeyFocus.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

namespace {

// The list owns its popups, so a shown popup lives on without any other holder. Its order is the
// order of showing.
struct Shared {
    std::vector<std::shared_ptr<Popup>> list;
    std::shared_ptr<Quad> backdrop;
    Popup::NativeAds ads;
};

Shared& shared() {
    static Shared s;
    return s;
}

constexpr float TITLE_SIZE = 18.0f;
constexpr float MESSAGE_SIZE = 13.0f;
constexpr float BUTTON_FONT_SIZE = 14.0f;
constexpr float PANEL_CORNER = 6.0f;
constexpr float BUTTON_CORNER = 4.0f;
constexpr double AD_ALPHA = 0.7;
const char* const AD_COLOR = "000080";

}  // namespace

void Popup::setNativeAds(NativeAds ads) {
    shared().ads = std::move(ads);
}

const Popup::NativeAds& Popup::nativeAds() {
    return shared().ads;
}

bool Popup::dismissTopModal() {
    const auto& list = popupList();
    if (list.empty()) return false;
    // Kept alive through its own callback, which usually hides it.
    const std::shared_ptr<Popup> top = list.back();
    if (!top->isShown() || !top->isModal()) return false;
    // Sending "click" directly runs the same callback as a tap, without the touch phases or
    // "triggered". A modal popup without buttons still answers true below, so the key press counts
    // as used.
    const auto& button = top->cancelButton() ? top->cancelButton() : top->okButton();
    if (button) button->dispatchEventWith(ButtonCustom::CLICK);
    return true;
}

namespace {

// The reachable buttons under `at`, depth first, children in display order.
void collectKeyButtons(const DisplayObjectContainer& at, std::vector<std::shared_ptr<ButtonCustom>>& out) {
    for (const auto& child : at.children()) {
        if (auto button = std::dynamic_pointer_cast<ButtonCustom>(child)) {
            if (KeyFocus::isReachable(*button)) out.push_back(button);
        } else if (auto* container = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            collectKeyButtons(*container, out);
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<ButtonCustom>> Popup::keyButtons() const {
    std::vector<std::shared_ptr<ButtonCustom>> out;
    collectKeyButtons(*this, out);
    return out;
}

std::shared_ptr<ButtonCustom> Popup::enterButton() const {
    if (auto set = mEnterButton.lock()) return set;
    return mOkButton ? mOkButton : mCancelButton;
}

std::shared_ptr<Popup> Popup::keyPopup() {
    const auto& list = popupList();
    if (list.empty() || !list.back()->isShown() || !list.back()->stage()) return nullptr;
    return list.back()->keyButtons().empty() ? nullptr : list.back();
}

const std::vector<std::shared_ptr<Popup>>& Popup::popupList() {
    return shared().list;
}

const std::shared_ptr<Quad>& Popup::backdrop() {
    return shared().backdrop;
}

// Popups held elsewhere survive but count as hidden, since they are out of the list and have no
// container. The installed native ad calls stay.
void Popup::resetShared() {
    Shared& s = shared();
    for (auto& p : s.list) {
        p->removeFromParent();
        p->mPopupParent.reset();
    }
    s.list.clear();
    if (s.backdrop) s.backdrop->removeFromParent();
    s.backdrop.reset();
}

std::shared_ptr<TextField> Popup::makeText(const std::string& text, float size) {
    auto field = std::make_shared<TextField>(0.0f, 0.0f, text, Common::FONT_REGULAR, size, 0xFFFFFF, false);
    // The field starts at zero size and grows to its text, so recalcLayout() can read the text's
    // real size from width() and height().
    field->setAutoSize(TextAutoSize::BothDirections);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<ButtonCustom> Popup::makeButton(const std::string& label, Callback callback) {
    auto button = ButtonCustom::createPlain(BUTTON_WIDTH, BUTTON_HEIGHT, 0xFFFFFF, label, BUTTON_CORNER);
    button->setFontName(Common::FONT_REGULAR);
    button->setFontSize(BUTTON_FONT_SIZE);
    button->setFontColor(0x000000);
    button->setIsDownDark(true);
    button->setScaleWhenDown(1.0f);
    if (callback) {
        // The popup owns the button, so the listener may refer to it without holding it.
        button->addEventListener(ButtonCustom::CLICK, [this, callback](Event&) { callback(*this); });
    }
    return button;
}

Popup::Popup(const std::string& title, const std::string& message, const std::string& mode,
             std::optional<std::string> okLabel, std::optional<std::string> cancelLabel, Callback okCallback,
             Callback cancelCallback)
    : mMode(mode) {
    Shared& s = shared();
    if (!s.backdrop) {
        s.backdrop = std::make_shared<Quad>(MultipleScreenSizeHelper::appWidth(),
                                            MultipleScreenSizeHelper::appHeight(), 0x000000);
        s.backdrop->setAlpha(BACKDROP_ALPHA);
    }
    mMinWidth = MIN_WIDTH_RATIO * MultipleScreenSizeHelper::appWidth();
    mTitleField = makeText(title, TITLE_SIZE);
    mMessageField = makeText(message, MESSAGE_SIZE);
    addChild(mTitleField);
    addChild(mMessageField);
    if (mode == MODE_OK || mode == MODE_OKCANCEL) {
        mOkButton = makeButton(okLabel ? *okLabel : _("OK"), std::move(okCallback));
        addChild(mOkButton);
        if (mode == MODE_OKCANCEL) {
            mCancelButton =
                makeButton(cancelLabel ? *cancelLabel : _("キャンセル"), std::move(cancelCallback));
            addChild(mCancelButton);
        }
        mIsModal = true;
    } else {
        // A notice: taps reach whatever lies under it.
        setTouchable(false);
        mIsModal = false;
    }
    mBackground = std::make_shared<Quad>(1.0f, 1.0f, PANEL_COLOR);
    mBackground->setAlpha(PANEL_ALPHA);
    mBackground->setCornerRadius(PANEL_CORNER);
    addChildAt(mBackground, 0);
}

Popup::~Popup() = default;

void Popup::setTitleField(std::shared_ptr<TextField> field) {
    if (!field) return;
    // The place among the children is read before the old field is removed, so the new one keeps
    // the drawing order. Its position is set by the next recalcLayout().
    const int index = mTitleField ? getChildIndex(mTitleField.get()) : -1;
    if (mTitleField) removeChild(mTitleField.get());
    mTitleField = std::move(field);
    if (index >= 0)
        addChildAt(mTitleField, index);
    else
        addChild(mTitleField);
}

void Popup::setTitleText(const std::string& text) {
    mTitleField->setText(text);
}

void Popup::setMessageText(const std::string& text) {
    mMessageField->setText(text);
}

// Gives each text and button a pivot at its centre, so the positions set further down are centres,
// not corners. Pivots use the unscaled own bounds, while width() and height() include the scale
// and therefore give the room taken in the panel.
void Popup::recalcLayout() {
    const float titleW = mTitleField->width(), titleH = mTitleField->height();
    const float messageW = mMessageField->width(), messageH = mMessageField->height();
    mTitleField->setPivotX(mTitleField->getBounds(mTitleField.get()).width / 2.0f);
    mTitleField->setPivotY(mTitleField->getBounds(mTitleField.get()).height / 2.0f);
    mMessageField->setPivotX(mMessageField->getBounds(mMessageField.get()).width / 2.0f);
    mMessageField->setPivotY(mMessageField->getBounds(mMessageField.get()).height / 2.0f);

    float width = std::max({titleW, messageW, mMinWidth});
    float height = MARGIN_TOP + titleH + messageH;
    float okW = 0, okH = 0, cancelW = 0;
    if (mOkButton) {
        okW = mOkButton->width();
        okH = mOkButton->height();
        mOkButton->setPivotX(mOkButton->getBounds(mOkButton.get()).width / 2.0f);
        mOkButton->setPivotY(mOkButton->getBounds(mOkButton.get()).height / 2.0f);
        height += MARGIN_ABOVE_BUTTONS + okH;
        if (mCancelButton) {
            cancelW = mCancelButton->width();
            mCancelButton->setPivotX(mCancelButton->getBounds(mCancelButton.get()).width / 2.0f);
            mCancelButton->setPivotY(mCancelButton->getBounds(mCancelButton.get()).height / 2.0f);
            width = std::max(width, okW + BUTTON_GAP + cancelW);
        } else {
            width = std::max(width, okW);
        }
    }
    // The side margins come on top of the widest content: a minimum width of 249.6 makes a panel
    // of 263.6. Two buttons need 100 + 10 + 100 = 210 and do not widen it.
    width += 2.0f * MARGIN_SIDE;
    height += MARGIN_BOTTOM;
    mBackground->setRectSize(width, height);
    mBackground->setX(0);
    mBackground->setY(0);

    const float middle = width / 2.0f;
    mTitleField->setX(middle);
    mTitleField->setY(MARGIN_TOP + titleH / 2.0f);
    mMessageField->setX(middle);
    mMessageField->setY(MARGIN_TOP + titleH + messageH / 2.0f);
    if (mOkButton) {
        // With a title 20 high, a message 16 high and buttons 30 high, the button centres lie at 5
        // + 20 + 16 + 15 + 15 = 71, and the panel is 94 high.
        const float line = MARGIN_TOP + titleH + messageH + MARGIN_ABOVE_BUTTONS + okH / 2.0f;
        mOkButton->setY(line);
        if (mCancelButton) {
            // Each button stands half a gap from the middle. In a panel 263.6 wide the centres are
            // 76.8 and 186.8, which leaves 10 between the facing edges.
            mOkButton->setX(middle - BUTTON_GAP / 2.0f - okW / 2.0f);
            mCancelButton->setX(middle + BUTTON_GAP / 2.0f + cancelW / 2.0f);
            mCancelButton->setY(line);
        } else {
            mOkButton->setX(middle);
        }
    }
}

bool Popup::isShown() const {
    const auto& list = shared().list;
    return std::any_of(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
}

void Popup::show(float offsetY, std::shared_ptr<DisplayObjectContainer> parent) {
    recalcLayout();
    setPivotX(mBackground->rectWidth() / 2.0f);
    setPivotY(mBackground->rectHeight() / 2.0f);
    setX(0.5f * MultipleScreenSizeHelper::appWidth());
    setY(offsetY * MultipleScreenSizeHelper::appHeight());
    if (this->parent() && isShown()) return;

    if (!parent) parent = Common::stage;
    mPopupParent = parent;
    addToList(std::static_pointer_cast<Popup>(shared_from_this()));
    placeNativeAd();
}

void Popup::hide() {
    // The list may hold the last reference to this popup.
    const std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    // For a popup that is not listed this only takes the front popup off and puts it back.
    removeFromList(this);
    mPopupParent.reset();
    // Uses the unit recorded at showing, not nativeAdUnit(), whose answer changes with the modal
    // flag. After hiding, the unit is asked to load again for a later showing; clearing it makes a
    // second hide() skip the ad.
    if (!mShownAdUnit.empty()) {
        const NativeAds& ads = shared().ads;
        if (ads.hide) ads.hide(mShownAdUnit);
        if (ads.load) ads.load(mShownAdUnit);
        mShownAdUnit.clear();
    }
}

std::string Popup::nativeAdUnit() const {
    return mIsModal ? shared().ads.popupModalUnit : std::string();
}

void Popup::placeNativeAd() {
    const NativeAds& ads = shared().ads;
    const std::string unit = nativeAdUnit();
    if (unit.empty() || !ads.show || !DeviceInfo::i().isSmartPhone()) return;
    const float panelH = mBackground->rectHeight();
    const float bottom = y() - pivotY() * scaleY() + panelH * scaleY();
    const float appH = MultipleScreenSizeHelper::appHeight();
    if (bottom + NATIVE_AD_HEIGHT > appH) setY(y() - (bottom + NATIVE_AD_HEIGHT - appH) - NATIVE_AD_SPARE);

    // Screen pixels: the app screen's corner plus logical units times the content scale factor.
    const Point corner = localToGlobal(Point{0.0f, panelH});
    const Point far = localToGlobal(Point{mBackground->rectWidth(), panelH});
    const double factor =
        MultipleScreenSizeHelper::isSized() ? MultipleScreenSizeHelper::contentScaleFactor() : 1.0;
    const ScreenRect screen = MultipleScreenSizeHelper::appScreenRect();
    const double x = screen.x + corner.x * factor;
    const double y = screen.y + corner.y * factor;
    const double width = std::round((far.x - corner.x) * factor);
    const double height = std::round(NATIVE_AD_HEIGHT * factor);
    if (ads.load) ads.load(unit);
    ads.show(unit, x, y, width, height, AD_ALPHA, AD_COLOR);
    mShownAdUnit = unit;
}

// The list and each popup's remembered container are untouched, which is what lets showLast()
// restore the front popup.
void Popup::takeAllOffDisplay() {
    Shared& s = shared();
    for (auto& p : s.list)
        p->removeFromParent();
    if (s.backdrop) s.backdrop->removeFromParent();
}

void Popup::showLast() {
    Shared& s = shared();
    // A popup whose container is gone (its scene was destroyed) can never come back.
    std::erase_if(s.list, [](const std::shared_ptr<Popup>& p) { return p->mPopupParent.expired(); });
    if (s.list.empty()) return;
    const std::shared_ptr<Popup> last = s.list.back();
    auto parent = last->mPopupParent.lock();
    if (!parent) return;
    if (last->mIsModal && s.backdrop) {
        s.backdrop->setRectSize(MultipleScreenSizeHelper::appWidth(), MultipleScreenSizeHelper::appHeight());
        parent->addChild(s.backdrop);
    }
    parent->addChild(last);
}

// A popup is listed at most once: showing the first of two again moves it to the end. `popup` must
// not refer to an element of the list, as the erase would invalidate it before push_back.
void Popup::addToList(const std::shared_ptr<Popup>& popup) {
    takeAllOffDisplay();
    auto& list = shared().list;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == popup.get()) {
            // A reverse iterator's base() points one past its element, so the step forward is
            // needed to erase the match itself. The loop must stop here, because the erase
            // invalidates `it`.
            list.erase(std::next(it).base());
            break;
        }
    }
    list.push_back(popup);
    showLast();
}

void Popup::removeFromList(const Popup* popup) {
    // Done while the popup is still listed; after the erase this call would no longer reach it and
    // it would stay on display.
    takeAllOffDisplay();
    auto& list = shared().list;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == popup) {
            list.erase(std::next(it).base());
            break;
        }
    }
    // Brings back the popup shown before, with the backdrop only if that one is modal.
    showLast();
}

}  // namespace talvane
