// Timeline: placing children on one time line and rendering them in time order.
#include "platform/tween/Timeline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/CallItem.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {
// Keeps children sorted by start time and maps the playhead into each child's local time. Going
// forwards, the playhead stops at one event after another, so calls and hooks run in time order;
// going backwards, it jumps once and updates the children from last to first. Hooks may change the
// tree during a render: removed entries are then only marked until the outermost loop ends, and a
// changed epoch tells the loops under way to stop.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

Timeline::Timeline(TimelineOptions options)
    : mAutoRemove(options.autoRemoveChildren),
      mAutoPlayPending(!options.paused),
      mOnStart(std::move(options.onStart)),
      mOnComplete(std::move(options.onComplete)) {
    mPaused = options.paused;
}

Timeline::Timeline(RootTag) : mAutoRemove(true), mIsRoot(true) {}

Timeline::~Timeline() {
    for (Child& c : mChildren) {
        // A weakly held child may already be gone, leaving ptr dangling, so the reference is
        // tested before ptr is used.
        if (c.removed || (!c.hold && c.ref.expired())) continue;
        if (c.ptr->mParent == this) c.ptr->mParent = nullptr;
    }
}

double Timeline::duration() const {
    if (mIsRoot) return kInfinity;
    if (mDurationDirty) {
        double end = 0.0;
        for (const Child& c : mChildren) {
            if (c.removed) continue;
            const Animation* a = c.ptr;
            // A child's length shrinks by its time scale: start 1, duration 4 and scale 2 end at
            // 3.
            end = std::max(end, a->mStartTime + a->duration() / a->mTimeScale);
        }
        mDuration = end;
        mDurationDirty = false;
    }
    return mDuration;
}

std::size_t Timeline::numChildren() const {
    return static_cast<std::size_t>(std::count_if(mChildren.begin(), mChildren.end(), [](const Child& c) {
        return !c.removed && (c.hold || !c.ref.expired());
    }));
}

bool Timeline::append(std::shared_ptr<Animation> child, double offset) {
    if (!child) return false;
    // With a current end of 4, offset 0.5 and delay 1 the child starts at 5.5. A negative offset
    // counts as 0.
    const double at = duration() + std::max(0.0, offset) + child->mDelay;
    return place(std::move(child), at, true);
}

bool Timeline::insert(std::shared_ptr<Animation> child, double time) {
    if (!child) return false;
    const double at = std::max(0.0, time) + child->mDelay;
    return place(std::move(child), at, true);
}

bool Timeline::appendCall(std::function<void()> fn, double offset) {
    return append(std::make_shared<CallItem>(std::move(fn)), offset);
}

bool Timeline::insertCall(std::function<void()> fn, double time) {
    return insert(std::make_shared<CallItem>(std::move(fn)), time);
}

bool Timeline::appendWait(double duration, double delay) {
    return append(Tween::wait(duration, delay));
}

bool Timeline::place(std::shared_ptr<Animation> child, double at, bool owning) {
    if (!child || std::isnan(at)) return false;
    // Walking up from this timeline rejects the timeline itself and its ancestors, which would
    // otherwise form a parent cycle.
    for (const Animation* p = this; p; p = p->mParent) {
        if (p == child.get()) return false;
    }
    // Detaching comes before the position search because the child may already sit in this very
    // list.
    child->detachFromParent();
    if (auto* tl = dynamic_cast<Timeline*>(child.get())) tl->mAutoPlayPending = false;
    child->mParent = this;
    child->mStartTime = at;

    std::size_t pos = mChildren.size();
    // The search runs from the back and stops behind the last live child that starts no later:
    // with starts 0, 2, 2, 5 a new child at 2 gets index 3. Dead entries are stepped over without
    // reading their ptr.
    while (pos > 0) {
        const Child& prev = mChildren[pos - 1];
        const bool dead = prev.removed || (!prev.hold && prev.ref.expired());
        if (!dead && prev.ptr->mStartTime <= at) break;
        --pos;
    }
    Child entry;
    entry.ptr = child.get();
    entry.ref = child;
    if (owning) entry.hold = child;
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
    invalidateDuration();

    // A free timeline that is not paused runs as soon as it has content, and runs on when content is added
    // after it finished.
    if (!mIsRoot && !mParent && !mPaused && (mAutoPlayPending || mRendered)) {
        mAutoPlayPending = false;
        attachToJuggler();
    }
    return true;
}

void Timeline::forget(Animation* child) {
    for (Child& c : mChildren) {
        // Expired entries are skipped because a new object may have been given the same address.
        if (c.removed || c.ptr != child || (!c.hold && c.ref.expired())) continue;
        c.removed = true;
        std::shared_ptr<Animation> released = std::move(c.hold);
        c.ref.reset();
        invalidateDuration();
        if (mIterating == 0) {
            tidy();
        } else {
            // Erasing now would shift the indexes of the loop that is running.
            mNeedsTidy = true;
        }
        return;  // `released` may destroy the child here, after the bookkeeping
    }
}

void Timeline::invalidateDuration() {
    // A nested length feeds into the lengths of its ancestors, so they are marked too. The root is
    // left out since its length is always infinite.
    for (Timeline* t = this; t && !t->mIsRoot; t = t->mParent) {
        t->mDurationDirty = true;
    }
}

void Timeline::tidy() {
    // Dead entries go first because the sort below reads through ptr.
    std::erase_if(mChildren, [](const Child& c) { return c.removed || (!c.hold && c.ref.expired()); });
    if (mNeedsSort) {
        std::stable_sort(mChildren.begin(), mChildren.end(), [](const Child& a, const Child& b) {
            return a.ptr->mStartTime < b.ptr->mStartTime;
        });
    }
    mNeedsTidy = false;
    mNeedsSort = false;
}

void Timeline::clear() {
    // Stops a render of this timeline that is under way, for example when one of its own calls
    // clears it.
    ++mEpoch;
    std::vector<Child> old;
    old.swap(mChildren);
    for (Child& c : old) {
        if (c.removed || (!c.hold && c.ref.expired())) continue;
        if (c.ptr->mParent == this) c.ptr->mParent = nullptr;
    }
    mTime = 0.0;
    mRendered = false;
    mDone = false;
    invalidateDuration();
    // The playhead is back at 0, so the start on the parent has to move with it, or the parent's
    // next render would jump ahead.
    syncStartToParent();
    // `old` releases the children here.
}

void Timeline::markDoneChild(Animation* child) {
    // A completion hook may have moved the child to another parent, which must then keep it.
    if (child->mParent == this) child->detachFromParent();
}

double Timeline::nextEventAfter(double t) const {
    double best = kInfinity;
    if (!mIsRoot) {
        const double d = duration();
        // The timeline's own end counts as an event, so a parent stops there and the completion
        // runs in order.
        if (t < d - kEpsilon) best = d;
    }
    for (const Child& c : mChildren) {
        if (c.removed) continue;
        std::shared_ptr<Animation> keep;
        const Animation* a = c.ptr;
        if (!c.hold) {
            keep = c.ref.lock();
            if (!keep) continue;
        }
        if (a->mPaused) continue;
        double e;
        if (a->mStartTime > t + kEpsilon) {
            e = a->mStartTime;
        } else {
            // The time is converted to the child's and back: with start 2 and scale 2, parent time
            // 3 is local 2, and a local event at 6 falls at parent time 5.
            const double local = a->nextEventAfter((t - a->mStartTime) * a->mTimeScale);
            if (local == kInfinity) continue;
            e = a->mStartTime + local / a->mTimeScale;
        }
        // Rounding in the conversion can yield a time that is not past t, which would give the
        // forward loop no progress.
        if (e > t && e < best) best = e;
    }
    return best;
}

void Timeline::renderAt(double t, bool suppress) {
    if (std::isnan(t)) return;
    double d = duration();
    if (!mIsRoot) {
        t = std::clamp(t, 0.0, d);
        // Snapping to the end keeps a rounding error from leaving the timeline just short of
        // completion.
        if (t > d - kEpsilon) t = d;
        // An unchanged playhead needs no work, except at an end whose completion has not run yet,
        // as in an empty timeline.
        if (mRendered && t == mTime && (mDone || t < d)) return;
    } else if (t <= mTime) {
        return;
    }
    const std::uint64_t epoch = mEpoch;
    if (!mRendered) {
        mRendered = true;
        mDone = false;
        if (!suppress && mOnStart) {
            // A copy is called because the hook may replace mOnStart while it runs.
            auto hook = mOnStart;
            hook();
            if (mEpoch != epoch) return;
        }
    }
    const bool ok = t >= mTime ? forward(t, suppress, epoch) : backward(t, suppress, epoch);
    if (!ok || mIsRoot) return;
    // Hooks and dropped children may have changed the length, so it is worked out again.
    d = duration();
    if (mTime > d) mTime = d;  // finished children were dropped
    if (mTime >= d) {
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

bool Timeline::forward(double t, bool suppress, std::uint64_t epoch) {
    ++mIterating;
    bool ok = true;
    for (;;) {
        double step = t;
        const double e = nextEventAfter(mTime);
        // Going from 0 to 1 with a call at 0.3 and a tween ending at 0.5 takes three steps: 0.3,
        // 0.5 and 1.
        if (e > mTime && e < step) step = e;
        mTime = step;
        // Indexes are used and the size is read again on each pass because a call may place
        // children and reallocate the vector.
        for (std::size_t i = 0; i < mChildren.size(); ++i) {
            if (mChildren[i].removed) continue;
            std::shared_ptr<Animation> c = mChildren[i].lock();
            if (!c) {
                mChildren[i].removed = true;
                mNeedsTidy = true;
                continue;
            }
            if (c->mPaused || c->mStartTime > step + kEpsilon) continue;
            c->renderAt((step - c->mStartTime) * c->mTimeScale, suppress);
            // A call or hook inside the child moved this playhead, so the remaining steps belong
            // to an outdated position.
            if (mEpoch != epoch) {
                ok = false;
                break;
            }
            if (c->mDone && (mAutoRemove || mIsRoot)) markDoneChild(c.get());
        }
        if (!ok || step >= t) break;
    }
    --mIterating;
    // Loops over the same timeline can nest through calls, so only the outermost one may erase or
    // sort.
    if (mIterating == 0 && (mNeedsTidy || mNeedsSort)) tidy();
    return ok;
}

bool Timeline::backward(double t, bool suppress, std::uint64_t epoch) {
    ++mIterating;
    bool ok = true;
    mTime = t;
    // Later children go first, so when two tweens drive one property the earlier one writes last
    // and its value stands.
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        // A hook may clear the list during the loop, leaving i beyond its end.
        if (i >= mChildren.size() || mChildren[i].removed) continue;
        std::shared_ptr<Animation> c = mChildren[i].lock();
        if (!c || c->mPaused) continue;
        const double local = (t - c->mStartTime) * c->mTimeScale;
        // A negative local time means the child has not started at t: seeking to 1 with a start of
        // 3 gives -2 at scale 1, and the child is rewound if it had run.
        if (local < 0.0) {
            if (c->mRendered) c->rewind();
        } else {
            c->renderAt(local, suppress);
        }
        if (mEpoch != epoch) {
            ok = false;
            break;
        }
    }
    --mIterating;
    if (mIterating == 0 && (mNeedsTidy || mNeedsSort)) tidy();
    return ok;
}

void Timeline::rewind() {
    ++mEpoch;
    ++mIterating;
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        if (i >= mChildren.size() || mChildren[i].removed) continue;
        std::shared_ptr<Animation> c = mChildren[i].lock();
        // Paused children are rewound as well, unlike in backward(); those that never ran have
        // nothing to undo.
        if (c && c->mRendered) c->rewind();
    }
    --mIterating;
    if (mIterating == 0 && (mNeedsTidy || mNeedsSort)) tidy();
    mTime = 0.0;
    mRendered = false;
    mDone = false;
}

}  // namespace talvane
