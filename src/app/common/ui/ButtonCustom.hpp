// The app's textured button: a face (an up texture, a down texture while pressed) with an optional label
// that shrinks its font to fit the label area. A press scales the face by scaleWhenDown about the button's
// centre and may darken it; dragging more than 50 stage units beyond the button lets it go; a release while
// down dispatches "triggered" (bubbling), "mouseUp" and "click". Disabled, it is drawn at alphaWhenDisabled
// and ignores touches. Sizes are logical units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextAlign.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class TouchEvent;

class ButtonCustom : public Sprite {
  public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    // The accessible role of every button; its name follows the label (setText), or is set by the owner.
    static constexpr const char* ROLE = "button";
    // The brightening while the mouse is over the button.
    static constexpr float HOVER_BRIGHTNESS = 0.12f;
    static constexpr const char* TRIGGERED = "triggered";
    static inline const std::string ERROR_NULL_TEXTURE = "Texture cannot be null";
    static constexpr float DRAG_AWAY_DISTANCE = 50.0f;
    static constexpr float DOWN_DARKNESS = -0.3f;
    // What the font getters report while the button has no label.
    static inline const std::string NO_LABEL_FONT_NAME = "Verdana";

    // A button showing `upState` (and `downState` while pressed, `upState` when none). Null, with
    // ERROR_NULL_TEXTURE in `error` when given, when `upState` is missing.
    static std::shared_ptr<ButtonCustom> create(std::shared_ptr<Texture> upState,
                                                const std::string& text = "",
                                                std::shared_ptr<Texture> downState = nullptr,
                                                std::string* error = nullptr);
    // A button whose face is a plain rectangle of one colour (the popups' white plates), optionally with
    // round corners; it has no textures, so setting an up texture later replaces the plate.
    static std::shared_ptr<ButtonCustom> createPlain(float width, float height, uint32_t color,
                                                     const std::string& text = "", float cornerRadius = 0.0f);

    struct Token {};  // construction goes through create()/createPlain()
    ButtonCustom(Token, std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState, float width,
                 float height, uint32_t plainColor);

    const std::shared_ptr<Texture>& upState() const { return mUpState; }
    // Null is refused (nothing changes). Shown at once when the button is up.
    void setUpState(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& downState() const { return mDownState; }
    // Null falls back to the up texture. Shown at once when the button is down.
    void setDownState(std::shared_ptr<Texture> texture);

    // Empty text removes the label.
    std::string text() const;
    void setText(const std::string& text);
    std::string fontName() const;
    void setFontName(const std::string& name);
    float fontSize() const;
    void setFontSize(float size);
    uint32_t fontColor() const;
    void setFontColor(uint32_t color);
    bool fontBold() const;
    void setFontBold(bool bold);
    HAlign textHAlign() const { return mHAlign; }
    void setTextHAlign(HAlign a);
    VAlign textVAlign() const { return mVAlign; }
    void setTextVAlign(VAlign a);
    // The label area in the button's unscaled space; at first the face's full size. Copies both ways.
    Rectangle textBounds() const { return mTextBounds; }
    void setTextBounds(const Rectangle& bounds);
    // The label field, or null while there is none (read-only use: tests and derived widgets).
    const std::shared_ptr<TextField>& label() const { return mLabel; }

    float scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(float v) { mScaleWhenDown = v; }
    float alphaWhenDisabled() const { return mAlphaWhenDisabled; }
    void setAlphaWhenDisabled(float v);
    bool enabled() const { return mEnabled; }
    // A change shows the face at 1 or alphaWhenDisabled and lets go of any press.
    void setEnabled(bool v);
    bool isDownDark() const { return mIsDownDark; }
    void setIsDownDark(bool v) { mIsDownDark = v; }
    // Desktop pointer: a hand over the button while it is enabled (hides the plain display-object flag,
    // which follows this one and `enabled`).
    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool v);
    bool isDown() const { return mIsDown; }

  private:
    void onTouch(TouchEvent& event);
    void resetContents();
    void showFace(bool down);
    void ensureLabel();
    void updateHandCursor();
    float faceWidth() const;
    float faceHeight() const;

    std::shared_ptr<Texture> mUpState, mDownState;
    std::shared_ptr<Sprite> mContents;
    std::shared_ptr<Image> mBackground;  // textured face
    std::shared_ptr<Quad> mPlainFace;    // plain face (no textures)
    std::shared_ptr<TextField> mLabel;
    Rectangle mTextBounds;
    HAlign mHAlign = HAlign::Center;
    VAlign mVAlign = VAlign::Center;
    float mScaleWhenDown = 1.0f;
    float mAlphaWhenDisabled = 0.5f;
    bool mEnabled = true;
    bool mIsDownDark = false;
    bool mUseHandCursor = true;
    bool mIsDown = false;
};

}  // namespace talvane
