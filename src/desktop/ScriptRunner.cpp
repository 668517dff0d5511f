// ScriptRunner: stepping through the script frame by frame.
#include "desktop/ScriptRunner.hpp"

#include <sstream>

namespace talvane {

// Plays the script a little on each tick(), so the game gets frames between touches. tick() first
// carries on the step under way, then takes up the next ones through start(); mNext points past
// the step taken last, and an mPhase above 0 says that step is still running. Touches, keys, shots
// and quitting go out through the target.
ScriptRunner::ScriptRunner(Script script, Target& target) : mScript(std::move(script)), mTarget(target) {}

void ScriptRunner::tick(double dt) {
    if (mQuit) return;
    const auto& steps = mScript.steps();
    if (mPhase > 0) {
        const Script::Step& current = steps[mNext - 1];
        if (current.kind == Script::Kind::Wait) {
            mWaitLeft -= dt;
            if (mWaitLeft > 0.0) return;
            mPhase = 0;  // the wait is over: the next step starts on this frame
        } else if (current.kind == Script::Kind::UntilGames) {
            mWaitLeft -= dt;
            if (!holds(current)) {
                if (mWaitLeft > 0.0) return;
                std::ostringstream why;
                why << "script line " << current.line << ": \"until games " << current.count
                    << "\" not reached within " << current.seconds << " seconds";
                mFailures.push_back(why.str());
                stop();
                return;
            }
            mPhase = 0;  // the condition holds: the next step starts on this frame
        } else {
            if (!carryOn(current)) mPhase = 0;
            return;
        }
    }
    while (mNext < steps.size()) {
        const Script::Step& step = steps[mNext++];
        start(step);
        if (step.kind != Script::Kind::Wait && step.kind != Script::Kind::UntilGames) return;
        if (mPhase > 0) return;
    }
}

void ScriptRunner::start(const Script::Step& step) {
    switch (step.kind) {
        case Script::Kind::Wait:
            mWaitLeft = step.seconds;
            mPhase = mWaitLeft > 0.0 ? 1 : 0;
            break;
        case Script::Kind::UntilGames:
            mWaitLeft = step.seconds;
            mPhase = holds(step) ? 0 : 1;
            break;
        case Script::Kind::Tap:
        case Script::Kind::Drag:
            mTarget.touch(TouchPhase::Began, step.x1, step.y1);
            mPhase = 1;
            break;
        case Script::Kind::Key:
            mTarget.key(step.key);
            break;
        case Script::Kind::Shot: {
            std::string error;
            if (!mTarget.screenshot(step.path, error)) {
                mFailures.push_back("script line " + std::to_string(step.line) + ": " + error);
            }
            break;
        }
        case Script::Kind::Quit:
            stop();
            break;
    }
}

bool ScriptRunner::holds(const Script::Step& step) {
    return mTarget.gamesFinished() >= step.count;
}

void ScriptRunner::stop() {
    mQuit = true;
    mNext = mScript.steps().size();
    mPhase = 0;
    mTarget.quit();
}

bool ScriptRunner::carryOn(const Script::Step& step) {
    if (step.kind == Script::Kind::Tap) {
        mTarget.touch(TouchPhase::Ended, step.x1, step.y1);
        return false;
    }
    if (mPhase <= DRAG_FRAMES) {
        // Phases run from 1 to DRAG_FRAMES, so the last move has t = 1 and lands on the end point;
        // the release follows one tick later.
        const float t = static_cast<float>(mPhase) / DRAG_FRAMES;
        mTarget.touch(TouchPhase::Moved, step.x1 + (step.x2 - step.x1) * t,
                      step.y1 + (step.y2 - step.y1) * t);
        ++mPhase;
        return true;
    }
    mTarget.touch(TouchPhase::Ended, step.x2, step.y2);
    return false;
}

}  // namespace talvane
