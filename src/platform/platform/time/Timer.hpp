// A one-shot timer on a Clock: after `delay` seconds of clock time it calls its callback once.
#pragma once

#include <cstdint>
#include <functional>

namespace talvane {

class Clock;

class Timer {
  public:
    // The clock must outlive the timer or be destroyed first (the timer then never fires). Not started yet.
    Timer(Clock& clock, double delaySeconds, std::function<void()> onFire);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Starts counting `delay` seconds from the clock's now; a running timer starts over.
    void start();
    // Stops the timer without firing; start() counts from the beginning again.
    void reset();
    // Takes effect at the next start().
    void setDelay(double delaySeconds) { mDelay = delaySeconds; }
    double delay() const { return mDelay; }
    bool running() const { return mRunning; }
    // Clock time at which a running timer fires.
    double dueTime() const { return mDue; }
    // How many times the timer has fired since it was made.
    int fireCount() const { return mFireCount; }

    void setCallback(std::function<void()> onFire) { mOnFire = std::move(onFire); }

  private:
    friend class Clock;
    Clock* mClock;
    double mDelay;
    std::function<void()> mOnFire;
    bool mRunning = false;
    double mDue = 0.0;
    std::uint64_t mSequence = 0;
    std::uint64_t mArmedInAdvance = 0;  // serial of the advance that started it with no delay, or 0
    int mFireCount = 0;
};

}  // namespace talvane
