// ToggleSwitch: the track cross-fades from off to on as the thumb slides.
#include "platform/controls/ToggleSwitch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {
// Units the finger moves sideways before a touch drags the thumb instead of tapping.
constexpr float DRAG_START = 4.0f;
}  // namespace

ToggleSwitch::ToggleSwitch(const Theme& theme) : Control(theme, AccessibleRole::ToggleSwitch) {
    setUseHandCursor(true);
    // Neither track has an entry in the theme's grid table, so the empty grid equals what
    // theme.grid() would return.
    mTrackOff = std::make_shared<Scale9Image>(theme.texture(Theme::TOGGLE_TRACK_OFF), Scale9Grid{});
    mTrackOn = std::make_shared<Scale9Image>(theme.texture(Theme::TOGGLE_TRACK_ON), Scale9Grid{});
    mThumb = std::make_shared<Image>(theme.texture(Theme::TOGGLE_THUMB));
    // Hit testing skips the thumb, so a touch on it lands on the track behind.
    mThumb->setTouchable(false);
    addChild(mTrackOff);
    addChild(mTrackOn);
    addChild(mThumb);
    placeThumb(0.0f);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

// The slide's callbacks hold a bare this, so the tween is ended together with the switch.
ToggleSwitch::~ToggleSwitch() {
    if (mSlide) mSlide->kill();
}

void ToggleSwitch::setOn(bool on, bool animated) {
    mOn = on;
    // A slide still running would go on moving the thumb towards the old state, so it is ended
    // before the new target is applied.
    if (mSlide) {
        mSlide->kill();
        mSlide.reset();
    }
    const float target = on ? 1.0f : 0.0f;
    if (!animated || !isInitialized()) {
        placeThumb(target);
        return;
    }
    // The callbacks test this weak pointer before touching this, and it does not keep the switch
    // alive as a shared one would.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    mSlide = Tween::create(SLIDE_SECONDS, {.ease = &Ease::quadOut});
    mSlide->to(TweenProperty{[this, weak]() -> double { return weak.expired() ? 0.0 : mThumbPos; },
                             [this, weak](double v) {
                                 if (!weak.expired()) placeThumb(static_cast<float>(v));
                             }},
               target);
    mSlide->play();
}

void ToggleSwitch::initialize() {}

void ToggleSwitch::layout() {
    const float w = controlWidth(), h = controlHeight();
    mTrackOff->setRectSize(w, h);
    mTrackOn->setRectSize(w, h);
    // Keeps the position as a fraction, so a resize in the middle of a slide or drag only
    // recomputes the coordinates.
    placeThumb(mThumbPos);
}

float ToggleSwitch::thumbX(bool on) const {
    return on ? controlWidth() - mThumb->width() : 0.0f;
}

// The single place that moves the thumb, used by slides, drags and layout. The off track keeps
// full alpha while the on track fades in above it, and is hidden only once the position reaches 1.
void ToggleSwitch::placeThumb(float pos) {
    mThumbPos = std::clamp(pos, 0.0f, 1.0f);
    mThumb->setX(thumbX(false) + (thumbX(true) - thumbX(false)) * mThumbPos);
    mThumb->setY((controlHeight() - mThumb->height()) / 2);
    mTrackOn->setAlpha(mThumbPos);
    mTrackOff->setVisible(mThumbPos < 1.0f);
}

// Compares before setOn() overwrites mOn. setOn() runs even without a change, so that a thumb
// dragged only part of the way slides back.
void ToggleSwitch::change(bool on) {
    const bool changed = on != mOn;
    setOn(on, true);
    if (!changed) return;
    // Holds a reference during the callback, which may drop the last other owner of the switch.
    auto keep = shared_from_this();
    if (mOnChange) mOnChange(on);
}

void ToggleSwitch::onTouch(TouchEvent& event) {
    const Touch* t = event.getTouch(this);
    if (!t || !isEnabled()) return;
    const float localX = globalToLocal(t->global()).x;
    if (t->phase == TouchPhase::Began) {
        mDragging = false;
        mDragStartX = localX;
        mThumbStartX = mThumbPos;
        return;
    }
    // Another object has claimed the touch: a thumb already dragged jumps back to the current
    // state, and no change is reported.
    if (touchTakenByOther(*t)) {
        if (mDragging) placeThumb(mOn ? 1.0f : 0.0f);
        mDragging = false;
        return;
    }
    // At least 1, so the division below stays defined when the thumb is as wide as the control.
    const float travel = std::max(1.0f, thumbX(true) - thumbX(false));
    if (t->phase == TouchPhase::Moved) {
        if (!mDragging && std::fabs(localX - mDragStartX) > DRAG_START) {
            // Sideways: the thumb is being dragged, so a list around must leave the touch alone.
            if (Stage* s = stage()) s->claimTouch(t->id, this);
            mDragging = true;
        }
        // Measured from where the touch began, including the first DRAG_START units. With a travel
        // of 20, a finger 5 units to the right of its start puts a thumb from 0 at 0.25.
        if (mDragging) placeThumb(mThumbStartX + (localX - mDragStartX) / travel);
        return;
    }
    // A drag is settled by the thumb's position, wherever the finger is: 0.4 goes to off, 0.5 to
    // on. A tap counts only if the touch is still over the switch.
    if (mDragging) {
        mDragging = false;
        change(mThumbPos >= 0.5f);
    } else if (touchIsOver(*t)) {
        change(!mOn);
    }
}

}  // namespace talvane
