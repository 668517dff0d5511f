// Clock and one-shot timers: due order, restart, cancellation and lifetimes.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/time/Clock.hpp"
#include "platform/time/Timer.hpp"

namespace talvane {
namespace {

// Checks timers against a clock that moves only when a test calls advance(), so no real waiting is
// involved. Each Timer is tied to one Clock on construction, is armed by start(), and reports
// through a callback that counts or records. The later tests re-arm or destroy timers from inside
// callbacks and end the clock before its timer.
TEST(ClockTest, TimersFireInDueOrderWithTheClockAtTheirDueTime) {
    Clock clock;
    std::vector<std::pair<int, double>> fired;
    Timer screen(clock, 0.150, [&] { fired.push_back({150, clock.now()}); });
    Timer skip(clock, 0.050, [&] { fired.push_back({50, clock.now()}); });
    Timer step(clock, 0.001, [&] { fired.push_back({1, clock.now()}); });
    screen.start();
    skip.start();
    step.start();
    // One step spans all three delays. The timers were started longest first, so the recorded
    // order can come only from their due times.
    clock.advance(0.2);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].first, 1);
    EXPECT_DOUBLE_EQ(fired[0].second, 0.001);
    EXPECT_EQ(fired[1].first, 50);
    EXPECT_DOUBLE_EQ(fired[1].second, 0.050);
    EXPECT_EQ(fired[2].first, 150);
    EXPECT_DOUBLE_EQ(clock.now(), 0.2);
    EXPECT_FALSE(screen.running());
    clock.advance(1.0);
    EXPECT_EQ(fired.size(), 3u) << "one-shot timers fire once";
}

TEST(ClockTest, StartRestartsAndResetCancels) {
    Clock clock;
    int count = 0;
    Timer banner(clock, 20.0, [&] { ++count; });
    banner.start();
    clock.advance(15.0);
    // The restart replaces the due time of 20 s with 35 s, so nothing fires at 30 s.
    banner.start();  // counts 20 s from 15 s
    clock.advance(15.0);
    EXPECT_EQ(count, 0);
    clock.advance(5.0);
    EXPECT_EQ(count, 1);
    banner.start();
    clock.advance(10.0);
    banner.reset();
    clock.advance(100.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ClockTest, StepsChainedFromCallbacksAdvanceWithinOneFrame) {
    Clock clock;
    int steps = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(clock, 0.001, [&] {
        // Each re-arm counts from the due time just reached: 0.001, 0.002 up to 0.010 s, all
        // inside one 0.033 s frame.
        if (++steps < 10) timer->start();
    });
    timer->start();
    clock.advance(1.0 / 30.0);
    EXPECT_EQ(steps, 10);
}

TEST(ClockTest, ZeroDelayRearmWaitsForTheNextAdvance) {
    Clock clock;
    int count = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(clock, 0.0, [&] {
        ++count;
        // Due again at the same instant; firing it within this advance would never end.
        timer->start();
    });
    timer->start();
    clock.advance(0.033);
    EXPECT_EQ(count, 1);
    clock.advance(0.033);
    EXPECT_EQ(count, 2);
}

TEST(ClockTest, LifetimesInEitherOrderAreSafe) {
    int count = 0;
    auto clock = std::make_unique<Clock>();
    {
        Timer gone(*clock, 0.01, [&] { ++count; });
        gone.start();
    }
    Timer survivor(*clock, 0.01, [&] { ++count; });
    survivor.start();
    // A callback may destroy its own timer.
    auto self = std::make_unique<Timer>(*clock, 0.005, [&] { ++count; });
    self->setCallback([&] {
        ++count;
        // Destroys the running callback's own timer, so nothing may use the timer afterwards.
        self.reset();
    });
    self->start();
    clock->advance(0.02);
    EXPECT_EQ(count, 2);
    survivor.start();
    clock.reset();
    EXPECT_FALSE(survivor.running());
    survivor.start();  // no clock: nothing happens
    EXPECT_FALSE(survivor.running());
}

TEST(ClockTest, IgnoresStepsThatAreNotForward) {
    Clock clock;
    clock.advance(1.0);
    // NaN compares false with everything, so a plain "dt <= 0" test would not stop it.
    for (double dt :
         {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        clock.advance(dt);
        EXPECT_DOUBLE_EQ(clock.now(), 1.0);
    }
    EXPECT_EQ(clock.nowMs(), 1000);
}

}  // namespace
}  // namespace talvane
