// AnimationBase: the shared root-timeline pattern of the table animations.
#include "game/view/animation/AnimationBase.hpp"

#include "game/view/animation/AnimationManager.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"

namespace talvane {

AnimationBase::AnimationBase(AnimationManager* manager) : mAnimationManager(manager) {}

void AnimationBase::end() {
    mAnimationManager->endOf(this);
}

std::shared_ptr<TimeLineCustom> AnimationBase::createTimelineRoot(const std::string& name,
                                                                  bool isOnCompleteEnd) {
    TimelineOptions options;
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

GameScene* AnimationBase::mGameViewManager() const {
    return mAnimationManager->gameViewManaer();
}

const JsonCmd& AnimationBase::param() const {
    return mAnimationManager->param();
}

std::optional<RecvDataSubGameInfo> AnimationBase::gameInfo() const {
    const auto& data = param().recvData;
    if (auto d = RecvDataDiscard::get(data)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerBehave::get(data)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerReciveAsk::get(data)) return d->gameInfo;
    if (auto d = RecvDataGameSkip::get(data)) return d->gameInfo;
    return std::nullopt;
}

}  // namespace talvane
