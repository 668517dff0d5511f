// The named timeline used for every table animation and the game scene's own delays: finished children are
// dropped automatically, and a hold (pauseT/resumeT) keeps startT from starting it.
#pragma once

#include <string>

#include "platform/tween/Timeline.hpp"

namespace talvane {

class TimeLineCustom : public Timeline {
  public:
    // Builds the timeline with the options (paused or not, hooks), drops finished children automatically.
    explicit TimeLineCustom(std::string name, TimelineOptions options = {});

    // Unless held by pauseT, plays from time 0.
    void startT();
    // Ready for new content: a timeline that stands at 0 with content not yet begun is left as it is;
    // otherwise everything still pending on it runs now, and its children and hooks are removed.
    void reInit();
    // Jumps to the end, running every call and completion hook still ahead. With `all`, jumps again while
    // calls run on the way have added more (bounded, so calls that keep adding cannot hang it).
    void completeForce(bool all = false);
    // Sets the hold, then pauses.
    void pauseT();
    // Clears the hold, then plays on from where it stands (content added meanwhile plays then).
    void resumeT();

    const std::string& name() const { return mName; }
    bool isHeld() const { return mPauseT; }

  private:
    std::string mName;  // for diagnostics only
    bool mPauseT = false;
};

}  // namespace talvane
