// A horizontal slider over whole numbers from minimum to maximum, step 1. Dragging the thumb changes the
// value live: every change is reported at once, and the end of the drag once more with the value where it
// stopped. A tap on the track away from the thumb moves the value one page (10) towards the tap, reported
// as a change and an end. While its thumb is dragged the slider holds the touch, so a list around it does
// not scroll. setValue() from code is silent.
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/Control.hpp"

namespace talvane {

class Image;
class Scale9Image;

class Slider : public Control {
  public:
    explicit Slider(const Theme& theme);
    ~Slider() override;

    int minimum() const { return mMin; }
    int maximum() const { return mMax; }
    // A maximum below the minimum is raised to it; the value is clamped into the new range (silently).
    void setRange(int minimum, int maximum);
    int value() const { return mValue; }
    // Clamped into the range.
    void setValue(int value);
    int step() const { return mStep; }
    void setStep(int step) { mStep = step > 0 ? step : 1; }
    int page() const { return mPage; }
    void setPage(int page) { mPage = page > 0 ? page : 1; }

    // Every change made by the user, with the new value (each step of a drag).
    void setOnChange(std::function<void(int)> onChange) { mOnChange = std::move(onChange); }
    // When a touch that moved the thumb or paged ends, with the value it left.
    void setOnChangeEnd(std::function<void(int)> onChangeEnd) { mOnChangeEnd = std::move(onChangeEnd); }
    bool isDragging() const { return mDragging; }
    // A change from the keyboard: `steps` steps up or down, reported as a change and an end as a page
    // from a tap is; false (nothing reported) at the end it moves towards.
    bool nudge(int steps);

    std::string accessibleValue() const override { return std::to_string(mValue); }
    float preferredWidth() const override { return Theme::SLIDER_WIDTH; }
    float preferredHeight() const override { return Theme::SLIDER_HEIGHT; }

  protected:
    void initialize() override;
    void layout() override;

  private:
    void onTouch(class TouchEvent& event);
    // The value whose thumb centre is nearest the local x.
    int valueAt(float localX) const;
    float thumbCentre(int value) const;
    void userSet(int value);

    int mMin = 0, mMax = 100, mValue = 0, mStep = 1, mPage = 10;
    std::function<void(int)> mOnChange, mOnChangeEnd;
    bool mDragging = false;
    bool mTouchOnTrack = false;
    bool mChangedByTouch = false;
    float mGrabOffset = 0.0f;  // from the touch to the thumb's centre, local units
    std::shared_ptr<Scale9Image> mTrackMin, mTrackMax;
    std::shared_ptr<Image> mThumb;
};

}  // namespace talvane
