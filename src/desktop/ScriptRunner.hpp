// Runs a Script alongside the game, a step at a time on the frame loop: waits count the frames' time, a tap
// begins on one frame and ends on the next, a drag moves over a few frames, an "until" looks at the target
// on every frame until its condition holds or its time is up. The target does the work, so the runner is
// the same for the window and for tests.
#pragma once

#include <string>

#include "desktop/Script.hpp"
#include "platform/display/TouchPhase.hpp"

namespace talvane {

class ScriptRunner {
  public:
    // What a script acts on. Coordinates are logical units of the app area.
    class Target {
      public:
        virtual ~Target() = default;
        virtual void touch(TouchPhase phase, float x, float y) = 0;
        // A key press and release; `chord` is a Script key ("back", "ctrl+q").
        virtual void key(const std::string& chord) = 0;
        // False with a readable reason when the picture could not be taken or written.
        virtual bool screenshot(const std::string& path, std::string& error) = 0;
        // Games finished since the program started.
        virtual int gamesFinished() = 0;
        virtual void quit() = 0;
    };

    // Frames a drag takes from its first point to its last (the touch moves once on each).
    static constexpr int DRAG_FRAMES = 6;
    // Touch id of scripted touches, apart from the mouse (0) and the first fingers (1, 2, ...).
    static constexpr int TOUCH_ID = 1000;

    // The target must outlive the runner.
    ScriptRunner(Script script, Target& target);

    // One frame, `dt` seconds after the last: runs what falls due. Every step but a wait takes a frame of
    // its own, so the game sees the effect of one step before the next.
    void tick(double dt);

    bool finished() const { return mNext >= mScript.steps().size() && mPhase == 0; }
    // Readable lines of the steps that failed ("script line 4: ..."): screenshots that could not be taken
    // (the script goes on) and an "until" whose time ran out (the script ends there and quits).
    const std::vector<std::string>& failures() const { return mFailures; }

  private:
    void start(const Script::Step& step);
    // Continues the step in progress; true while it needs further frames.
    bool carryOn(const Script::Step& step);
    // Whether the condition of an "until" step holds now.
    bool holds(const Script::Step& step);
    // Ends the script: no further step starts, and the target quits.
    void stop();

    Script mScript;
    Target& mTarget;
    std::size_t mNext = 0;   // index of the next step to start
    int mPhase = 0;          // frames done of the step in progress (0: none in progress)
    double mWaitLeft = 0.0;  // seconds left of a wait, or of an "until"'s time, in progress
    bool mQuit = false;
    std::vector<std::string> mFailures;
};

}  // namespace talvane
