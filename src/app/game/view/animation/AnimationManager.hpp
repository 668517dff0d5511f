// Runs one list of table animations per engine reply, one after the other, then calls the caller back
// with that reply on a later frame. Holds the shared animation timeline on which the animations and the
// table's card moves run, and the eleven animations of the table.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "playingcards/json/JsonCmd.hpp"

namespace talvane {

class AnimationBase;
class AnimationHost;
class StartAnimation;
class DiscardAnimation;
class Discard7Animation;
class DiscardJokerBehaveAnimation;
class DiscardJokerRecieveAskAnimation;
class TunnelAnimation;
class GameCompleteAnimation;
class GameSkipAnimation;
class KinshiAgariAnimation;
class AgariAnimation;
class AgariGSkipAnimation;

class AnimationManager {
  public:
    using Callback = std::function<void(const JsonCmd&)>;

    // The host (the scene) owns the manager and outlives it; its card views and grid must exist already. A
    // null host gives a manager for sequencing only (the play animations then show nothing).
    explicit AnimationManager(AnimationHost* host);
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Runs `animations` (not owned; they must outlive the list) for `reply`, then `callback` with it. Ignored
    // entirely while another list is in progress.
    void execute(std::vector<AnimationBase*> animations, const JsonCmd& reply, Callback callback);
    // Called by the running animation when it is over: starts the next one, or finishes the list.
    void end();
    // end() on behalf of `animation`, only while it is the current one: a root of a list dropped by reset
    // that completes later must not move the next list on.
    void endOf(const AnimationBase* animation);
    // Holds and releases both timelines; nothing moves and no callback runs while held.
    void pause();
    void resume();
    // Finishes the running animation at once, skips the rest of its list, and runs every pending callback
    // before returning.
    void completeForce();
    // Time scale of both timelines (2 runs twice as fast).
    void timeScale(double val);
    // Drops the current list without calling back, then resets every animation.
    void reset();

    bool isRunning() const { return mAnimations.has_value(); }
    bool isCompleteForcing() const { return mIsConpleteForcing; }
    AnimationHost* host() const { return mHost; }
    // The reply of the current list (an empty record while idle).
    const JsonCmd& param() const;
    const std::shared_ptr<TimeLineCustom>& animationTimeline() const { return mAnimationTimeline; }
    const std::shared_ptr<TimeLineCustom>& endTimeline() const { return mEndTimeline; }

    // Made in this order; the fields the scene builds its lists from.
    std::unique_ptr<StartAnimation> mStartAnimation;
    std::unique_ptr<DiscardAnimation> mDiscardAnimation;
    std::unique_ptr<Discard7Animation> mDiscard7Animation;
    std::unique_ptr<DiscardJokerBehaveAnimation> mDiscardJokerBehaveAnimation;
    std::unique_ptr<DiscardJokerRecieveAskAnimation> mDiscardJokerRecieveAskAnimation;
    std::unique_ptr<TunnelAnimation> mTunnelAnimation;
    std::unique_ptr<GameCompleteAnimation> mGameCompleteAnimation;
    std::unique_ptr<GameSkipAnimation> mGameSkipAnimation;
    std::unique_ptr<KinshiAgariAnimation> mKinshiAgariAnimation;
    std::unique_ptr<AgariAnimation> mAgariAnimation;
    std::unique_ptr<AgariGSkipAnimation> mAgariGSkipAnimation;

  private:
    AnimationHost* mHost;
    std::optional<std::vector<AnimationBase*>> mAnimations;
    std::optional<JsonCmd> mParam;
    Callback mCallback;
    AnimationBase* mCurrentAnimation = nullptr;
    bool mIsConpleteForcing = false;
    std::shared_ptr<TimeLineCustom> mAnimationTimeline;
    std::shared_ptr<TimeLineCustom> mEndTimeline;
};

}  // namespace talvane
