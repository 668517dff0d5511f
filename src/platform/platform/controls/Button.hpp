// A pressable control with a text label. Normal: the kit's rounded button (up and down skins). Header: a
// plain accent-coloured text for a header bar. BackArrow / ForwardArrow: header text with a chevron before
// or after it. A press fires when a touch that began on the button ends on it, unless something else (a
// scrolling list) took the touch on the way. Pressing also dispatches Event::TRIGGERED (bubbling).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/Control.hpp"

namespace talvane {

class Image;
class Scale9Image;
class TextField;

class Button : public Control {
  public:
    enum class Style { Normal, Header, BackArrow, ForwardArrow };

    Button(const Theme& theme, std::string label, Style style = Style::Normal);
    ~Button() override;

    Style style() const { return mStyle; }
    const std::string& label() const { return mLabel; }
    void setLabel(std::string label);
    void setOnPress(std::function<void()> onPress) { mOnPress = std::move(onPress); }
    // A press from the keyboard: what a completed tap runs (nothing while disabled).
    void press();
    // While a touch that began on it is held over it.
    bool isDown() const { return mDown; }

    std::string accessibleValue() const override { return {}; }
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void initialize() override;
    void layout() override;

  private:
    void onTouch(class TouchEvent& event);
    void setDown(bool down);

    Style mStyle;
    std::string mLabel;
    std::function<void()> mOnPress;
    bool mDown = false;
    std::shared_ptr<Scale9Image> mSkin;
    std::shared_ptr<Image> mArrow;
    std::shared_ptr<TextField> mText;
};

}  // namespace talvane
