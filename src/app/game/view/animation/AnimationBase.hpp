// Base of every table animation: run by the AnimationManager for one engine reply, it builds its timeline
// on the manager's shared animation timeline and tells the manager once when it is over.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/TimeLineCustom.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class AnimationManager;
class AnimationHost;
class JsonCmd;

class AnimationBase {
  public:
    // The manager owns the animation and outlives it.
    explicit AnimationBase(AnimationManager* manager);
    virtual ~AnimationBase() = default;
    AnimationBase(const AnimationBase&) = delete;
    AnimationBase& operator=(const AnimationBase&) = delete;

    // Puts the animation's own display objects back for a new game.
    virtual void reset() {}
    // Builds the timeline for the manager's current reply and starts it, or ends at once when the reply holds
    // nothing for this animation.
    virtual void execute() {}
    // Tells the manager that this animation is over.
    virtual void end();

  protected:
    // A timeline whose first item is a wait of 0.01 s after 0.01 s; with isOnCompleteEnd its completion ends
    // the animation. Every animation builds its outermost timeline this way.
    std::shared_ptr<TimeLineCustom> createTimelineRoot(const std::string& name, bool isOnCompleteEnd = true);
    // reInit the shared animation timeline, append the root and start it.
    void playRoot(const std::shared_ptr<TimeLineCustom>& root);

    std::shared_ptr<TimeLineCustom> getAnimationTimeline() const;
    // The scene the animations run in (null only when the manager runs without one, in tests of the
    // sequencing).
    AnimationHost* host() const;
    // The reply of the list now running.
    const JsonCmd& param() const;
    // The game-info snapshot of the current reply (plays, Joker steps and game skips carry one).
    std::optional<RecvDataSubGameInfo> gameInfo() const;

    AnimationManager* const mAnimationManager;
};

}  // namespace talvane
