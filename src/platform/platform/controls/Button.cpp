// Button: skins, label and arrow placement, and press tracking.
#include "platform/controls/Button.hpp"

#include <algorithm>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
constexpr float ARROW_GAP = 3.0f;
}

Button::Button(const Theme& theme, std::string label, Style style)
    : Control(theme, AccessibleRole::Button), mStyle(style), mLabel(std::move(label)) {
    setAccessibleLabel(mLabel);
    setUseHandCursor(true);
    const bool plate = mStyle == Style::Normal;
    mText = std::make_shared<TextField>(0.0f, 0.0f, mLabel, plate ? Theme::FONT_BOLD : Theme::FONT,
                                        plate ? Theme::CONTROL_TEXT_SIZE : Theme::HEADER_ITEM_SIZE,
                                        Theme::BUTTON_TEXT, plate);
    mText->setAutoSize(TextAutoSize::BothDirections);
    mText->setTouchable(false);
    if (plate) {
        mSkin = std::make_shared<Scale9Image>(theme.texture(Theme::BUTTON_UP), theme.grid(Theme::BUTTON_UP));
        addChild(mSkin);
    } else {
        // Header items need a touch area even where there is no ink.
        mSkin = std::make_shared<Scale9Image>(nullptr, Scale9Grid{});
        addChild(mSkin);
    }
    if (mStyle == Style::BackArrow || mStyle == Style::ForwardArrow) {
        mArrow = std::make_shared<Image>(
            theme.texture(mStyle == Style::BackArrow ? Theme::BACK_ARROW : Theme::FORWARD_ARROW));
        mArrow->setTouchable(false);
        addChild(mArrow);
    }
    addChild(mText);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

Button::~Button() = default;

void Button::setLabel(std::string label) {
    if (label == mLabel) return;
    mLabel = std::move(label);
    setAccessibleLabel(mLabel);
    mText->setText(mLabel);
    invalidateLayout();
}

float Button::preferredWidth() const {
    const float text = mText->width();
    switch (mStyle) {
        case Style::Normal:
            return std::max(text + 2 * Theme::BUTTON_PADDING, 2 * Theme::BUTTON_HEIGHT);
        case Style::Header:
            return text + 8.0f;
        case Style::BackArrow:
        case Style::ForwardArrow:
            return text + ARROW_GAP + (mArrow ? mArrow->width() : 0.0f) + 8.0f;
    }
    return text;
}

float Button::preferredHeight() const {
    return mStyle == Style::Normal ? Theme::BUTTON_HEIGHT : Theme::HEADER_HEIGHT - 8.0f;
}

void Button::initialize() {}

void Button::layout() {
    const float w = controlWidth(), h = controlHeight();
    mSkin->setRectSize(w, h);
    const float arrowW = mArrow ? mArrow->width() + ARROW_GAP : 0.0f;
    const float inkW = mText->width() + arrowW;
    float x = (w - inkW) / 2;
    if (mStyle == Style::BackArrow) {
        mArrow->setX(x);
        mArrow->setY((h - mArrow->height()) / 2);
        x += arrowW;
    }
    mText->setX(x);
    mText->setY((h - mText->height()) / 2);
    if (mStyle == Style::ForwardArrow) {
        mArrow->setX(x + mText->width() + ARROW_GAP);
        mArrow->setY((h - mArrow->height()) / 2);
    }
}

void Button::setDown(bool down) {
    if (down == mDown) return;
    mDown = down;
    if (mStyle == Style::Normal) {
        const char* skin = down ? Theme::BUTTON_DOWN : Theme::BUTTON_UP;
        mSkin->setTexture(theme().texture(skin), theme().grid(skin));
    } else {
        const uint32_t c = down ? Theme::ACCENT_PRESSED : Theme::BUTTON_TEXT;
        mText->setColor(c);
        if (mArrow) mArrow->setAlpha(down ? 0.6f : 1.0f);
        mText->setAlpha(down ? 0.6f : 1.0f);
    }
}

void Button::onTouch(TouchEvent& event) {
    const Touch* t = event.getTouch(this);
    if (!t || !isEnabled()) return;
    if (t->phase == TouchPhase::Began) {
        setDown(true);
        return;
    }
    const bool live = !touchTakenByOther(*t) && touchIsOver(*t);
    if (t->phase == TouchPhase::Moved) {
        setDown(live);
        return;
    }
    setDown(false);
    if (!live) return;
    auto keep = shared_from_this();
    if (mOnPress) mOnPress();
    dispatchEventWith(Event::TRIGGERED, true);
}

void Button::press() {
    if (!isEnabled()) return;
    auto keep = shared_from_this();
    if (mOnPress) mOnPress();
    dispatchEventWith(Event::TRIGGERED, true);
}

}  // namespace talvane
