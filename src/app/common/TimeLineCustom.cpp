// TimeLineCustom: the app's timeline with a hold and forced completion.
#include "common/TimeLineCustom.hpp"

namespace talvane {

TimeLineCustom::TimeLineCustom(std::string name, TimelineOptions options)
    : Timeline(TimelineOptions{.paused = options.paused, .autoRemoveChildren = true}),
      mName(std::move(name)) {
    reInit();
    // Hooks given here are kept: they are installed after the first reInit, which would drop them.
    setOnStart(std::move(options.onStart));
    setOnComplete(std::move(options.onComplete));
}

void TimeLineCustom::startT() {
    if (!mPauseT) play(0.0);
}

void TimeLineCustom::reInit() {
    if (time() == 0.0 && totalTime() != totalDuration()) return;
    progress(1.0);
    clear();
    setOnStart(nullptr);
    setOnComplete(nullptr);
}

void TimeLineCustom::completeForce(bool all) {
    progress(1.0);
    if (!all) return;
    // Each round runs what the previous one appended; a call chain that never stops appending is cut here.
    constexpr int kMaxRounds = 10000;
    for (int round = 0; round < kMaxRounds && totalTime() != totalDuration(); ++round) {
        progress(1.0);
    }
}

void TimeLineCustom::pauseT() {
    mPauseT = true;
    pause();
}

void TimeLineCustom::resumeT() {
    mPauseT = false;
    resume();
}

}  // namespace talvane
