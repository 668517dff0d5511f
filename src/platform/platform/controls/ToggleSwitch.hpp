// An on/off switch: a track that turns the accent colour when on and a round thumb that slides across.
// A tap flips it; dragging the thumb sets it by where the thumb is let go. Only the user's changes are
// reported; setOn() from code is silent.
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/Control.hpp"

namespace talvane {

class Image;
class Scale9Image;
class Tween;

class ToggleSwitch : public Control {
  public:
    // Seconds the thumb takes to slide.
    static constexpr double SLIDE_SECONDS = 0.15;

    explicit ToggleSwitch(const Theme& theme);
    ~ToggleSwitch() override;

    bool isOn() const { return mOn; }
    // Sets the state without an event; `animated` slides the thumb, else it jumps.
    void setOn(bool on, bool animated = false);
    // A flip from the keyboard, reported as the user's change.
    void toggle() { change(!mOn); }
    // Hears every change made by the user, with the new state.
    void setOnChange(std::function<void(bool)> onChange) { mOnChange = std::move(onChange); }

    std::string accessibleValue() const override { return mOn ? "ON" : "OFF"; }
    float preferredWidth() const override { return Theme::TOGGLE_WIDTH; }
    float preferredHeight() const override { return Theme::TOGGLE_HEIGHT; }

  protected:
    void initialize() override;
    void layout() override;

  private:
    void onTouch(class TouchEvent& event);
    void change(bool on);
    float thumbX(bool on) const;
    void placeThumb(float x);

    bool mOn = false;
    std::function<void(bool)> mOnChange;
    std::shared_ptr<Scale9Image> mTrackOff, mTrackOn;
    std::shared_ptr<Image> mThumb;
    std::shared_ptr<Tween> mSlide;
    bool mDragging = false;
    float mDragStartX = 0.0f, mThumbStartX = 0.0f;
    float mThumbPos = 0.0f;  // 0 off .. 1 on
};

}  // namespace talvane
