// AnimationBase: the shared root-timeline pattern of the table animations.
#include "game/view/animation/AnimationBase.hpp"

#include "game/ReplyGameInfo.hpp"
#include "game/view/animation/AnimationManager.hpp"

namespace talvane {

AnimationBase::AnimationBase(AnimationManager* manager) : mAnimationManager(manager) {}

// Passes itself along so that the manager can compare it with its current animation; a late call
// from an animation that is no longer current changes nothing.
void AnimationBase::end() {
    mAnimationManager->endOf(this);
}

std::shared_ptr<TimeLineCustom> AnimationBase::createTimelineRoot(const std::string& name,
                                                                  bool isOnCompleteEnd) {
    TimelineOptions options;
    // The callback holds a bare `this`, so the root must not complete after the animation is
    // destroyed; the manager's destructor kills and clears both timelines for that reason.
    if (isOnCompleteEnd) options.onComplete = [this]() { end(); };
    auto root = std::make_shared<TimeLineCustom>(name, std::move(options));
    root->appendWait(0.01, 0.01);
    return root;
}

void AnimationBase::playRoot(const std::shared_ptr<TimeLineCustom>& root) {
    auto timeline = getAnimationTimeline();
    timeline->reInit();
    timeline->append(root);
    timeline->startT();
}

std::shared_ptr<TimeLineCustom> AnimationBase::getAnimationTimeline() const {
    return mAnimationManager->animationTimeline();
}

AnimationHost* AnimationBase::host() const {
    return mAnimationManager->host();
}

const JsonCmd& AnimationBase::param() const {
    return mAnimationManager->param();
}

// Reads the snapshot from the reply on each call and caches nothing, so callers should keep the
// result and test it before use.
std::optional<RecvDataSubGameInfo> AnimationBase::gameInfo() const {
    return ReplyGameInfo::of(param());
}

}  // namespace talvane
