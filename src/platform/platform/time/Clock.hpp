// The one clock of a runtime: seconds since it was made, advanced by the frame loop (or by a test), never
// read from the wall. One-shot timers (`Timer`) run off it.
#pragma once

#include <cstdint>
#include <vector>

namespace talvane {

class Timer;

class Clock {
  public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    // Timers still alive when the clock goes are left stopped and unattached; they never fire.
    ~Clock();

    // Seconds since the clock was made.
    double now() const { return mNow; }
    // Whole milliseconds since the clock was made.
    std::int64_t nowMs() const { return static_cast<std::int64_t>(mNow * 1000.0); }

    // Moves the clock on by dt seconds. Timers that fall due on the way fire in the order of their due times
    // (ties: in the order they were started), each with now() standing at its due time. A timer started from
    // inside a callback with a delay of 0 or less fires on the next advance, so a timer that re-arms itself
    // cannot hold the clock in one place. A dt that is negative, zero or not finite does nothing.
    void advance(double dt);

    // Running timers on this clock.
    std::size_t pendingTimers() const;

  private:
    friend class Timer;
    void attach(Timer* timer);
    void detach(Timer* timer);
    std::uint64_t nextSequence() { return ++mSequence; }

    double mNow = 0.0;
    std::uint64_t mSequence = 0;
    std::uint64_t mAdvanceSerial = 0;
    bool mAdvancing = false;
    std::vector<Timer*> mTimers;  // every timer made on this clock, not owned
};

}  // namespace talvane
