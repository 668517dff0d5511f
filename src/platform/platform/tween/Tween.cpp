// Tween: property interpolation with start values captured on the first run.
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvane {

// Turns a local time into an eased ratio and writes the interpolated values through the property
// setters. The first render captures missing start values, and these survive rewinds, so a replay
// starts from the same values. In a render, the start hook runs before the values are written, the
// update hook after them and the completion hook last; a jump made in the start or update hook
// ends that render.
Tween::Tween(double duration, TweenOptions options)
    : mDuration(duration > 0.0 && std::isfinite(duration) ? duration : 0.0),
      mEase(options.ease ? options.ease : &Ease::linear),
      mOnStart(std::move(options.onStart)),
      mOnUpdate(std::move(options.onUpdate)),
      mOnComplete(std::move(options.onComplete)) {
    setDelay(options.delay);
}

std::shared_ptr<Tween> Tween::create(double duration, TweenOptions options) {
    return std::make_shared<Tween>(duration, std::move(options));
}

std::shared_ptr<Tween> Tween::wait(double duration, double delay) {
    return std::make_shared<Tween>(duration, TweenOptions{.delay = delay});
}

Tween& Tween::to(TweenProperty property, double target) {
    if (property.set) mProps.push_back(Prop{std::move(property), target, 0.0, false});
    return *this;
}

Tween& Tween::fromTo(TweenProperty property, double from, double target) {
    if (property.set) mProps.push_back(Prop{std::move(property), target, from, true});
    return *this;
}

void Tween::apply(double ratio) {
    for (Prop& p : mProps) {
        // At ratio 1 the target itself is written, free of rounding error.
        p.property.set(ratio == 1.0 ? p.target : p.start + (p.target - p.start) * ratio);
    }
}

void Tween::renderAt(double t, bool suppress) {
    if (std::isnan(t)) return;
    t = std::clamp(t, 0.0, mDuration);
    if (t > mDuration - kEpsilon) t = mDuration;
    // A repeated time is skipped, but a zero-length tween still gets its first render and its
    // completion.
    if (mRendered && t == mTime && (mDone || t < mDuration)) return;
    if (!mInitialized) {
        mInitialized = true;
        for (Prop& p : mProps) {
            if (!p.hasFrom) p.start = p.property.get ? p.property.get() : 0.0;
        }
    }
    const std::uint64_t epoch = mEpoch;
    const bool first = !mRendered;
    mRendered = true;
    mTime = t;
    if (first && !suppress && mOnStart) {
        // The hook is copied since it may replace itself while running.
        auto hook = mOnStart;
        hook();
        if (mEpoch != epoch) return;
    }
    // Zero length goes straight to 1 and avoids a division by zero. With duration 2, t = 1 and
    // quadOut the ratio is 0.75, so 10 to 30 gives 25.
    const double ratio = mDuration > 0.0 && t < mDuration ? mEase(t / mDuration) : 1.0;
    apply(ratio);
    if (!suppress && mOnUpdate) {
        auto hook = mOnUpdate;
        hook();
        if (mEpoch != epoch) return;
    }
    if (t >= mDuration) {
        if (!mDone) {
            mDone = true;
            if (!suppress && mOnComplete) {
                auto hook = mOnComplete;
                hook();
            }
        }
    } else {
        mDone = false;
    }
}

void Tween::rewind() {
    ++mEpoch;
    // Before the first render the start values have not been captured, so there is nothing to
    // restore.
    if (mInitialized) apply(0.0);
    mTime = 0.0;
    mRendered = false;
    mDone = false;
}

double Tween::nextEventAfter(double t) const {
    // Only the end is reported here; the timeline that holds the tween accounts for its start.
    return t < mDuration - kEpsilon ? mDuration : std::numeric_limits<double>::infinity();
}

}  // namespace talvane
