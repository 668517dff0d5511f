// Timer: a one-shot delay on a Clock.
#include "platform/time/Timer.hpp"

#include "platform/time/Clock.hpp"

namespace talvane {

// Registers with the clock for its whole life; start and reset only change the state that the
// clock scans.
Timer::Timer(Clock& clock, double delaySeconds, std::function<void()> onFire)
    : mClock(&clock), mDelay(delaySeconds), mOnFire(std::move(onFire)) {
    mClock->attach(this);
}

Timer::~Timer() {
    if (mClock) mClock->detach(this);
}

void Timer::start() {
    if (!mClock) return;
    // Negative and NaN delays count as zero.
    const double delay = mDelay > 0.0 ? mDelay : 0.0;
    mDue = mClock->now() + delay;
    mSequence = mClock->nextSequence();
    // Marks a zero-delay start made during an advance, so that advance skips it.
    mArmedInAdvance = (delay == 0.0 && mClock->mAdvancing) ? mClock->mAdvanceSerial : 0;
    mRunning = true;
}

void Timer::reset() {
    mRunning = false;
}

}  // namespace talvane
