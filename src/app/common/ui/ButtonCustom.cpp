// ButtonCustom: face, label, press states and tap handling.
#include "common/ui/ButtonCustom.hpp"

#include "common/ui/SpriteButtonCustom.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

// A missing up texture is the one refused input; `error` is written only then and keeps its old
// content on success.
std::shared_ptr<ButtonCustom> ButtonCustom::create(std::shared_ptr<Texture> upState, const std::string& text,
                                                   std::shared_ptr<Texture> downState, std::string* error) {
    if (!upState) {
        if (error) *error = ERROR_NULL_TEXTURE;
        return nullptr;
    }
    // Read while upState still holds the texture. The size becomes the first label area.
    const float w = upState->width(), h = upState->height();
    auto button = std::make_shared<ButtonCustom>(Token{}, std::move(upState), std::move(downState), w, h, 0);
    if (!text.empty()) button->setText(text);
    return button;
}

std::shared_ptr<ButtonCustom> ButtonCustom::createPlain(float width, float height, uint32_t color,
                                                        const std::string& text, float cornerRadius) {
    auto button = std::make_shared<ButtonCustom>(Token{}, nullptr, nullptr, width, height, color);
    button->mPlainFace->setCornerRadius(cornerRadius);
    if (!text.empty()) button->setText(text);
    return button;
}

// Exactly one of mBackground and mPlainFace is set here, and the face methods rely on that:
// without an image they go straight to the plate.
ButtonCustom::ButtonCustom(Token, std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState,
                           float width, float height, uint32_t plainColor)
    : mUpState(std::move(upState)), mDownState(std::move(downState)) {
    mContents = std::make_shared<Sprite>();
    if (mUpState) {
        mBackground = std::make_shared<Image>(mUpState);
        mContents->addChild(mBackground);
    } else {
        mPlainFace = std::make_shared<Quad>(width, height, plainColor);
        mContents->addChild(mPlainFace);
    }
    // The face and label sit in an inner sprite, so the press scaling and the disabled alpha never
    // touch the position, scale or alpha the owner gave the button.
    addChild(mContents);
    mTextBounds = Rectangle{0, 0, width, height};
    updateHandCursor();
    addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
    // The mouse over an enabled button brightens it a little (desktop).
    addEventListener(Stage::ROLL_OVER, [this](Event&) {
        // This filter goes on the button itself while the press darkening goes on mContents, so
        // ending one leaves the other in place.
        if (mEnabled) setFilter(Filter::makeBrightness(HOVER_BRIGHTNESS));
    });
    addEventListener(Stage::ROLL_OUT, [this](Event&) { clearFilters(); });
}

// Measured in the image's own space, so the result does not shrink while a press scales mContents.
float ButtonCustom::faceWidth() const {
    return mBackground ? mBackground->getBounds(mBackground.get()).width : mPlainFace->rectWidth();
}

float ButtonCustom::faceHeight() const {
    return mBackground ? mBackground->getBounds(mBackground.get()).height : mPlainFace->rectHeight();
}

void ButtonCustom::setUpState(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    mUpState = std::move(texture);
    if (!mBackground) {
        // The plain plate gives way to a textured face.
        mBackground = std::make_shared<Image>(mUpState);
        mContents->removeChild(mPlainFace.get());
        mPlainFace.reset();
        // Index 0 keeps the new face under a label that already exists.
        mContents->addChildAt(mBackground, 0);
    }
    // During a press with a down texture the picture stays; showFace(false) brings in the new up
    // texture when the press ends.
    if (!mIsDown || !mDownState) mBackground->setTexture(mUpState);
}

void ButtonCustom::setDownState(std::shared_ptr<Texture> texture) {
    mDownState = std::move(texture);
    // On a plain plate the texture is only stored, and can be seen once setUpState() has made a
    // textured face.
    if (mIsDown && mBackground) mBackground->setTexture(mDownState ? mDownState : mUpState);
}

void ButtonCustom::showFace(bool down) {
    if (!mBackground) return;
    mBackground->setTexture(down && mDownState ? mDownState : mUpState);
}

// Made on demand by setText() and by the font setters, so a font may be chosen before there is any
// text. Area and alignment come from members and outlive the label; font, size, colour and bold
// live in the field and are lost when empty text removes it.
void ButtonCustom::ensureLabel() {
    if (mLabel) return;
    mLabel = std::make_shared<TextField>(mTextBounds.width, mTextBounds.height, "");
    mLabel->setAutoScale(true);
    mLabel->setHAlign(mHAlign);
    mLabel->setVAlign(mVAlign);
    mLabel->setX(mTextBounds.x);
    mLabel->setY(mTextBounds.y);
    mLabel->setTouchable(false);
    mContents->addChild(mLabel);
}

std::string ButtonCustom::text() const {
    return mLabel ? mLabel->text() : std::string();
}

void ButtonCustom::setText(const std::string& text) {
    if (text.empty()) {
        if (mLabel) {
            mContents->removeChild(mLabel.get());
            mLabel.reset();
        }
        return;
    }
    ensureLabel();
    mLabel->setText(text);
    // Read without the blanks that space the label out ("出  す" reads "出す").
    std::string spoken;
    // A run of two or more blanks is dropped whole, while a single blank is a word gap and stays:
    // "Buy now" is read unchanged. Going byte by byte is fine for UTF-8, where no part of a longer
    // character equals a blank.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
            while (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
            continue;
        }
        spoken += text[i];
    }
    setAccessible(ROLE, spoken);
}

std::string ButtonCustom::fontName() const {
    return mLabel ? mLabel->fontName() : NO_LABEL_FONT_NAME;
}

void ButtonCustom::setFontName(const std::string& name) {
    ensureLabel();
    mLabel->setFontName(name);
}

float ButtonCustom::fontSize() const {
    return mLabel ? mLabel->fontSize() : 12.0f;
}

void ButtonCustom::setFontSize(float size) {
    ensureLabel();
    mLabel->setFontSize(size);
}

uint32_t ButtonCustom::fontColor() const {
    return mLabel ? mLabel->color() : 0u;
}

void ButtonCustom::setFontColor(uint32_t color) {
    ensureLabel();
    mLabel->setColor(color);
}

bool ButtonCustom::fontBold() const {
    return mLabel ? mLabel->bold() : false;
}

void ButtonCustom::setFontBold(bool bold) {
    ensureLabel();
    mLabel->setBold(bold);
}

// Unlike the font setters this makes no label; the stored value is applied when ensureLabel()
// creates one.
void ButtonCustom::setTextHAlign(HAlign a) {
    mHAlign = a;
    if (mLabel) mLabel->setHAlign(a);
}

void ButtonCustom::setTextVAlign(VAlign a) {
    mVAlign = a;
    if (mLabel) mLabel->setVAlign(a);
}

void ButtonCustom::setTextBounds(const Rectangle& bounds) {
    mTextBounds = bounds;
    if (!mLabel) return;
    mLabel->setX(bounds.x);
    mLabel->setY(bounds.y);
    mLabel->setWidth(bounds.width);
    mLabel->setHeight(bounds.height);
}

void ButtonCustom::setAlphaWhenDisabled(float v) {
    mAlphaWhenDisabled = v;
    if (!mEnabled) mContents->setAlpha(v);
}

void ButtonCustom::setEnabled(bool v) {
    // Without this exit, enabling an already enabled button would cancel a press in progress.
    if (v == mEnabled) return;
    mEnabled = v;
    mContents->setAlpha(v ? 1.0f : mAlphaWhenDisabled);
    // The press is dropped silently: after "mouseDown" the owner gets neither "mouseOut" nor
    // "mouseUp".
    resetContents();
    updateHandCursor();
}

void ButtonCustom::setUseHandCursor(bool v) {
    mUseHandCursor = v;
    updateHandCursor();
}

void ButtonCustom::updateHandCursor() {
    // The base setter is named in full because this class's own setUseHandCursor() calls back into
    // this method and would recurse without end.
    DisplayObject::setUseHandCursor(mUseHandCursor && mEnabled);
}

// Returns the face to its resting look and dispatches nothing; the callers decide which event
// follows.
void ButtonCustom::resetContents() {
    mIsDown = false;
    showFace(false);
    mContents->setX(0);
    mContents->setY(0);
    mContents->setScale(1.0f);
    mContents->clearFilters();
}

void ButtonCustom::onTouch(TouchEvent& event) {
    if (!mEnabled || !SpriteButtonCustom::isEffectivelyTouchable(*this)) return;
    const Touch* touch = event.getTouch(this);
    if (!touch) return;
    if (touch->phase == TouchPhase::Began && !mIsDown) {
        showFace(true);
        const float s = mScaleWhenDown;
        mContents->setScale(s);
        // Half of the lost size goes to each side, which keeps the centre still: a face 100 wide
        // at scale 0.9 moves right by 0.05 * 100 = 5.
        mContents->setX((1.0f - s) / 2.0f * faceWidth());
        mContents->setY((1.0f - s) / 2.0f * faceHeight());
        mIsDown = true;
        if (mIsDownDark) mContents->setFilter(Filter::makeBrightness(DOWN_DARKNESS));
        dispatchEventWith(MOUSE_DOWN);
    } else if (touch->phase == TouchPhase::Moved && mIsDown) {
        const Rectangle b = getBounds(nullptr);
        const float d = DRAG_AWAY_DISTANCE;
        // With the right edge at 200 the press survives at 250 and is let go beyond it. mIsDown is
        // then false, so sliding back does not press again and the later release dispatches
        // nothing.
        if (touch->globalX < b.left() - d || touch->globalX > b.right() + d || touch->globalY < b.top() - d ||
            touch->globalY > b.bottom() + d) {
            resetContents();
            dispatchEventWith(MOUSE_OUT);
        }
    } else if (touch->phase == TouchPhase::Ended && mIsDown) {
        // Reset before dispatching, so listeners already find isDown() false. The three events
        // follow unconditionally: a "triggered" listener that disables the button does not hold
        // back "click".
        resetContents();
        dispatchEventWith(TRIGGERED, true);
        dispatchEventWith(MOUSE_UP);
        dispatchEventWith(CLICK);
    }
}

}  // namespace talvane
