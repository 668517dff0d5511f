// Base of everything a timeline can hold (tweens, calls, nested timelines): a local playhead in seconds that
// its parent (a Timeline, or the Juggler at the top) drives, with play, pause, jumps and a time scale.
#pragma once

#include <cstdint>
#include <memory>

namespace talvane {

class Timeline;
class Juggler;

class Animation : public std::enable_shared_from_this<Animation> {
  public:
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation();

    // Length in local seconds. A timeline's runs to the end of its last item.
    virtual double duration() const = 0;
    // There are no repeats, so the totals equal duration() and time().
    double totalDuration() const { return duration(); }
    // Local playhead in seconds, 0..duration().
    double time() const { return mTime; }
    double totalTime() const { return mTime; }
    // time() / duration(); for a zero-length animation 1 once it has run, else 0.
    double progress() const;

    // Jumps to progress p (clamped to 0..1): see seek().
    void progress(double p);
    // Jumps the playhead to t local seconds. Forwards, every call and hook on the way runs, in time order, in
    // nested timelines too; backwards, tweens take their values for t and the calls after t will run again.
    // A jump to 0 rewinds to the state before the start. The paused state does not change.
    void seek(double t);

    // Plays on from where the playhead stands. A free animation (no parent) is put on the shared Juggler; the
    // juggler does not keep it alive (hold it yourself, or hand it to Juggler::add).
    void play();
    // Moves the playhead to `from` without running the calls and hooks it passes (0: rewinds), then plays.
    void play(double from);
    // Holds the playhead. Content nested inside holds with it.
    void pause();
    // Same as play().
    void resume() { play(); }
    // Leaves the parent or the juggler at once and pauses; nothing more of it runs until it is played again.
    void kill();

    bool paused() const { return mPaused; }
    // Reached its end (and has not been moved back since).
    bool isComplete() const { return mDone; }
    // Has a parent and is not paused.
    bool isActive() const;

    // A scale of 2 runs twice as fast. Values that are not positive and finite are ignored. The playhead
    // keeps its place when the scale changes.
    double timeScale() const { return mTimeScale; }
    void setTimeScale(double scale);

    // Seconds of the parent's time before the start; applied when the animation is placed into a timeline.
    double delay() const { return mDelay; }
    void setDelay(double seconds) { mDelay = seconds > 0.0 ? seconds : 0.0; }

    // Where the animation starts on its parent's time; the parent owns it.
    double startTime() const { return mStartTime; }
    Timeline* parent() const { return mParent; }

  protected:
    Animation() = default;

    friend class Timeline;
    friend class Juggler;

    // Renders the content at local time t (clamped to 0..duration()). `suppress`: calls and hooks do not run.
    virtual void renderAt(double t, bool suppress) = 0;
    // Back to the state before the start: tweens show their start values, calls will run again.
    virtual void rewind() = 0;
    // The first local time after t at which something discrete happens (a start, an end, a call), or
    // infinity.
    virtual double nextEventAfter(double t) const = 0;

    // Leaves the parent without touching the paused state.
    void detachFromParent();
    // Puts a free animation on the shared juggler so that its playhead continues from time().
    void attachToJuggler();
    // Moves the start on the parent so that the parent's playhead maps to time().
    void syncStartToParent();

    Timeline* mParent = nullptr;  // not owned: the parent owns this (the juggler's root only observes it)
    double mStartTime = 0.0;      // on the parent's time
    double mDelay = 0.0;
    double mTime = 0.0;
    double mTimeScale = 1.0;
    bool mPaused = false;
    bool mRendered = false;    // rendered since the last rewind: it has started
    bool mDone = false;        // reached the end and ran its completion
    std::uint64_t mEpoch = 0;  // bumped by every jump, so a render interrupted by one stops

    static constexpr double kEpsilon = 1e-9;
};

}  // namespace talvane
