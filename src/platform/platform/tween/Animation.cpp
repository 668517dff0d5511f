// Animation: playhead control shared by tweens, calls and timelines.
#include "platform/tween/Animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"

namespace talvane {

// Keeps an animation's own playhead, mTime, in step with its start time on the parent timeline.
// Seeking, resuming or changing the time scale recomputes that start time, so the parent's clock
// leads back to the same playhead.
Animation::~Animation() = default;

double Animation::progress() const {
    const double d = duration();
    // With no length there is no fraction to compute, so the done flag decides.
    if (d <= 0.0) return mDone ? 1.0 : 0.0;
    return std::clamp(mTime / d, 0.0, 1.0);
}

void Animation::progress(double p) {
    if (std::isnan(p)) return;
    seek(std::clamp(p, 0.0, 1.0) * duration());
}

void Animation::seek(double t) {
    if (std::isnan(t)) return;
    const double d = duration();
    t = std::clamp(t, 0.0, d);
    ++mEpoch;
    if (t <= 0.0 && d > 0.0) {
        rewind();
        syncStartToParent();
        return;
    }
    // Keep the place on the parent first, so that a parent rendered from inside a call agrees with us.
    const double before = mTime;
    mTime = t;
    syncStartToParent();
    // The old playhead is put back so that renderAt still starts from where the animation was.
    mTime = before;
    renderAt(t, false);
}

void Animation::play() {
    mPaused = false;
    if (!mParent) {
        attachToJuggler();
    } else {
        syncStartToParent();
    }
}

void Animation::play(double from) {
    if (std::isnan(from)) return;
    ++mEpoch;
    if (from <= 0.0) {
        rewind();
    } else {
        renderAt(std::min(from, duration()), true);
    }
    play();
}

void Animation::pause() {
    mPaused = true;
    // Only children of a root timeline are detached; inside another timeline a paused animation
    // keeps its place.
    if (mParent && mParent->mIsRoot) detachFromParent();
}

void Animation::kill() {
    mPaused = true;
    detachFromParent();
}

bool Animation::isActive() const {
    return mParent && !mPaused;
}

void Animation::setTimeScale(double scale) {
    // The scale is a divisor in the start time, so zero, negative and non-finite values leave the
    // old one.
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    mTimeScale = scale;
    syncStartToParent();
}

void Animation::detachFromParent() {
    Timeline* parent = mParent;
    if (!parent) return;
    mParent = nullptr;
    parent->forget(this);
}

void Animation::attachToJuggler() {
    auto self = weak_from_this().lock();
    if (!self) return;  // not owned by a shared_ptr: it can only run inside a timeline
    Timeline& root = *Juggler::shared().mRoot;
    // With the root at 10, a playhead at 2 and scale 2, the start is 9, so playing resumes at 2.
    root.place(self, root.mTime - mTime / mTimeScale, false);
}

void Animation::syncStartToParent() {
    if (!mParent) return;
    mStartTime = mParent->mTime - mTime / mTimeScale;
    mParent->mNeedsSort = true;
    mParent->invalidateDuration();
    if (mParent->mIterating == 0) mParent->tidy();
}

}  // namespace talvane
