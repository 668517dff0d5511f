// Clock: advances time and fires due timers in time order.
#include "platform/time/Clock.hpp"

#include <algorithm>
#include <cmath>

#include "platform/time/Timer.hpp"

namespace talvane {

// Drives timers it does not own: they attach on construction and detach on destruction, and
// advance fires the due ones. Clearing mClock here keeps a surviving timer from calling back into
// a dead clock.
Clock::~Clock() {
    for (Timer* t : mTimers) {
        t->mClock = nullptr;
        t->mRunning = false;
    }
}

void Clock::attach(Timer* timer) {
    mTimers.push_back(timer);
}

void Clock::detach(Timer* timer) {
    std::erase(mTimers, timer);
}

std::size_t Clock::pendingTimers() const {
    return static_cast<std::size_t>(
        std::count_if(mTimers.begin(), mTimers.end(), [](const Timer* t) { return t->mRunning; }));
}

void Clock::advance(double dt) {
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    const double target = mNow + dt;
    const std::uint64_t serial = ++mAdvanceSerial;
    const bool outer = !mAdvancing;
    mAdvancing = true;
    for (;;) {
        Timer* next = nullptr;
        // Each round scans afresh because a callback may start, stop or destroy timers.
        for (Timer* t : mTimers) {
            if (!t->mRunning || t->mDue > target || t->mArmedInAdvance == serial) continue;
            if (!next || t->mDue < next->mDue || (t->mDue == next->mDue && t->mSequence < next->mSequence)) {
                next = t;
            }
        }
        if (!next) break;
        // A nested advance may already have passed this due time, and the clock must not run
        // backwards.
        mNow = std::max(mNow, next->mDue);
        // Cleared before the callback, so that a start() inside it stays in effect.
        next->mRunning = false;
        ++next->mFireCount;
        // The callback may destroy the timer, so it is copied out first.
        std::function<void()> fire = next->mOnFire;
        if (fire) fire();
    }
    mNow = std::max(mNow, target);
    if (outer) mAdvancing = false;
}

}  // namespace talvane
