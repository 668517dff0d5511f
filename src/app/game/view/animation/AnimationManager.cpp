// AnimationManager: list sequencing, the deferred callback and forced completion.
#include "game/view/animation/AnimationManager.hpp"

#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AgariGSkipAnimation.hpp"
#include "game/view/animation/Discard7Animation.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/DiscardJokerBehaveAnimation.hpp"
#include "game/view/animation/DiscardJokerRecieveAskAnimation.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/animation/GameSkipAnimation.hpp"
#include "game/view/animation/KinshiAgariAnimation.hpp"
#include "game/view/animation/StartAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

AnimationManager::AnimationManager(AnimationHost* host)
    : mHost(host),
      mAnimationTimeline(
          std::make_shared<TimeLineCustom>("AnimationManager", TimelineOptions{.paused = true})),
      mEndTimeline(std::make_shared<TimeLineCustom>("AnimationManagerEnd", TimelineOptions{.paused = true})) {
    mAnimationTimeline->pause();
    mEndTimeline->pause();
    mStartAnimation = std::make_unique<StartAnimation>(this);
    mDiscardAnimation = std::make_unique<DiscardAnimation>(this);
    mDiscard7Animation = std::make_unique<Discard7Animation>(this);
    mDiscardJokerBehaveAnimation = std::make_unique<DiscardJokerBehaveAnimation>(this);
    mDiscardJokerRecieveAskAnimation = std::make_unique<DiscardJokerRecieveAskAnimation>(this);
    mTunnelAnimation = std::make_unique<TunnelAnimation>(this);
    mGameCompleteAnimation = std::make_unique<GameCompleteAnimation>(this);
    mGameSkipAnimation = std::make_unique<GameSkipAnimation>(this);
    mKinshiAgariAnimation = std::make_unique<KinshiAgariAnimation>(this);
    mAgariAnimation = std::make_unique<AgariAnimation>(this);
    mAgariGSkipAnimation = std::make_unique<AgariGSkipAnimation>(this, mAgariAnimation.get());
}

AnimationManager::~AnimationManager() {
    // Calls still queued on the timelines point at this manager and its animations.
    mAnimationTimeline->kill();
    mAnimationTimeline->clear();
    mEndTimeline->kill();
    mEndTimeline->clear();
}

// The reference points into mParam, which is emptied when the list ends or is reset, so a caller
// that needs the reply later has to copy it.
const JsonCmd& AnimationManager::param() const {
    static const JsonCmd kEmpty;
    return mParam ? *mParam : kEmpty;
}

void AnimationManager::execute(std::vector<AnimationBase*> animations, const JsonCmd& reply,
                               Callback callback) {
    // Tests whether a list is set, not whether it has entries: while the last animation runs the
    // vector is already empty, yet the list still counts as in progress.
    if (mAnimations) return;
    mAnimations = std::move(animations);
    mParam = reply;
    mCallback = std::move(callback);
    // Starts the first animation. An empty list goes straight to the finishing part, so its
    // callback is still deferred and not called from here.
    end();
}

void AnimationManager::endOf(const AnimationBase* animation) {
    if (animation == mCurrentAnimation) end();
}

void AnimationManager::end() {
    if (!mAnimations) return;
    if (!mAnimations->empty()) {
        AnimationBase* next = mAnimations->front();
        // The entry is removed and made current before it runs, because execute may end at once
        // and come back here recursively. With {A, B} and A having nothing to show, B is started
        // from inside A's execute.
        mAnimations->erase(mAnimations->begin());
        mCurrentAnimation = next;
        if (mIsConpleteForcing) {
            // During forced completion nothing is built: ending the animation returns here through
            // endOf, so the rest of the list unwinds to the callback part.
            next->end();
        } else {
            next->execute();
        }
        return;
    }
    // Reply and callback are moved out before the state is cleared, so the manager is already idle
    // when the callback runs and the callback can start a new list. mParam is set whenever
    // mAnimations is, which makes the dereference valid.
    JsonCmd reply = std::move(*mParam);
    Callback callback = std::move(mCallback);
    mAnimations.reset();
    mParam.reset();
    mCallback = nullptr;
    mCurrentAnimation = nullptr;

    // This point is often reached from the completion of a root on mAnimationTimeline, so the
    // callback is queued on a timeline of its own.
    mEndTimeline->reInit();
    mEndTimeline->append(Tween::wait(0.0, 0.001));
    if (callback) {
        mEndTimeline->appendCall(
            [callback = std::move(callback), reply = std::move(reply)]() { callback(reply); });
    }
    mEndTimeline->startT();
}

void AnimationManager::pause() {
    mAnimationTimeline->pauseT();
    mEndTimeline->pauseT();
}

void AnimationManager::resume() {
    mAnimationTimeline->resumeT();
    mEndTimeline->resumeT();
}

void AnimationManager::completeForce() {
    mIsConpleteForcing = true;
    // The order matters: completing the animations runs the list to its end, which queues the
    // callback on mEndTimeline, and the next line then runs it. The flag stays set for both, so a
    // list started by that callback is skipped through as well.
    mAnimationTimeline->completeForce();
    mEndTimeline->completeForce();
    mIsConpleteForcing = false;
}

void AnimationManager::timeScale(double val) {
    mAnimationTimeline->setTimeScale(val);
    mEndTimeline->setTimeScale(val);
}

void AnimationManager::reset() {
    // The list is dropped before the animations are reset, so an end() arriving meanwhile finds no
    // list and does nothing.
    mAnimations.reset();
    mParam.reset();
    mCallback = nullptr;
    mCurrentAnimation = nullptr;
    mStartAnimation->reset();
    mDiscard7Animation->reset();
    mDiscardAnimation->reset();
    mDiscardJokerBehaveAnimation->reset();
    mDiscardJokerRecieveAskAnimation->reset();
    mTunnelAnimation->reset();
    mGameCompleteAnimation->reset();
    mGameSkipAnimation->reset();
    mKinshiAgariAnimation->reset();
    mAgariAnimation->reset();
    mAgariGSkipAnimation->reset();
}

}  // namespace talvane
