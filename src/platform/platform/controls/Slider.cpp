// Slider: thumb and two track parts placed from the value; dragging, paging and their events.
#include "platform/controls/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
// Extra reach around the thumb that still grabs it, units.
constexpr float GRAB_SLOP = 6.0f;
}  // namespace

Slider::Slider(const Theme& theme) : Control(theme, AccessibleRole::Slider) {
    setUseHandCursor(true);
    mTrackMax = std::make_shared<Scale9Image>(theme.texture(Theme::SLIDER_TRACK_MAX),
                                              theme.grid(Theme::SLIDER_TRACK_MAX));
    mTrackMin = std::make_shared<Scale9Image>(theme.texture(Theme::SLIDER_TRACK_MIN),
                                              theme.grid(Theme::SLIDER_TRACK_MIN));
    mThumb = std::make_shared<Image>(theme.texture(Theme::SLIDER_THUMB));
    addChild(mTrackMax);
    addChild(mTrackMin);
    addChild(mThumb);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

Slider::~Slider() = default;

void Slider::setRange(int minimum, int maximum) {
    mMin = minimum;
    mMax = std::max(minimum, maximum);
    mValue = std::clamp(mValue, mMin, mMax);
    invalidateLayout();
}

void Slider::setValue(int value) {
    value = std::clamp(value, mMin, mMax);
    if (value == mValue) return;
    mValue = value;
    invalidateLayout();
}

void Slider::initialize() {}

float Slider::thumbCentre(int value) const {
    const float half = Theme::SLIDER_THUMB_SIZE / 2;
    const float span = std::max(0.0f, controlWidth() - 2 * half);
    const float ratio =
        mMax > mMin ? static_cast<float>(value - mMin) / static_cast<float>(mMax - mMin) : 0.0f;
    return half + span * ratio;
}

int Slider::valueAt(float localX) const {
    const float half = Theme::SLIDER_THUMB_SIZE / 2;
    const float span = controlWidth() - 2 * half;
    if (span <= 0.0f || mMax <= mMin) return mMin;
    const float ratio = std::clamp((localX - half) / span, 0.0f, 1.0f);
    const float raw = mMin + ratio * static_cast<float>(mMax - mMin);
    const int stepped = mMin + static_cast<int>(std::lround((raw - mMin) / mStep)) * mStep;
    return std::clamp(stepped, mMin, mMax);
}

void Slider::layout() {
    const float w = controlWidth(), h = controlHeight();
    const float half = Theme::SLIDER_THUMB_SIZE / 2;
    const float th = Theme::SLIDER_TRACK_HEIGHT;
    const float cx = thumbCentre(mValue);
    const float trackY = (h - th) / 2;
    mTrackMin->setX(half - th / 2);
    mTrackMin->setY(trackY);
    mTrackMin->setRectSize(std::max(0.0f, cx - (half - th / 2)), th);
    mTrackMax->setX(cx);
    mTrackMax->setY(trackY);
    mTrackMax->setRectSize(std::max(0.0f, w - half + th / 2 - cx), th);
    mThumb->setX(cx - mThumb->width() / 2);
    mThumb->setY((h - mThumb->height()) / 2);
}

void Slider::userSet(int value) {
    value = std::clamp(value, mMin, mMax);
    if (value == mValue) return;
    mValue = value;
    invalidateLayout();
    mChangedByTouch = true;
    auto keep = shared_from_this();
    if (mOnChange) mOnChange(mValue);
}

bool Slider::nudge(int steps) {
    if (!isEnabled()) return false;
    const int before = mValue;
    userSet(mValue + steps * mStep);
    if (mValue == before) return false;
    auto keep = shared_from_this();
    if (mOnChangeEnd) mOnChangeEnd(mValue);
    return true;
}

void Slider::onTouch(TouchEvent& event) {
    const Touch* t = event.getTouch(this);
    if (!t || !isEnabled()) return;
    const float localX = globalToLocal(t->global()).x;
    if (t->phase == TouchPhase::Began) {
        mChangedByTouch = false;
        const float cx = thumbCentre(mValue);
        if (std::fabs(localX - cx) <= Theme::SLIDER_THUMB_SIZE / 2 + GRAB_SLOP) {
            // The thumb is grabbed: the slider keeps this touch, whatever direction it moves.
            if (Stage* s = stage()) s->claimTouch(t->id, this);
            mDragging = true;
            mGrabOffset = cx - localX;
        } else {
            mTouchOnTrack = true;
        }
        return;
    }
    if (mDragging) {
        userSet(valueAt(localX + mGrabOffset));
        if (t->phase == TouchPhase::Ended) {
            mDragging = false;
            auto keep = shared_from_this();
            if (mOnChangeEnd) mOnChangeEnd(mValue);
        }
        return;
    }
    if (!mTouchOnTrack || t->phase != TouchPhase::Ended) return;
    mTouchOnTrack = false;
    if (touchTakenByOther(*t) || !touchIsOver(*t)) return;
    const int target = localX > thumbCentre(mValue) ? mValue + mPage : mValue - mPage;
    const int before = mValue;
    userSet(target);
    if (mValue != before) {
        auto keep = shared_from_this();
        if (mOnChangeEnd) mOnChangeEnd(mValue);
    }
}

}  // namespace talvane
