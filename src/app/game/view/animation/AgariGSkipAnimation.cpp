// AgariGSkipAnimation: all seat rank labels at once after a game skip or when a saved game is loaded.
#include "game/view/animation/AgariGSkipAnimation.hpp"

#include "common/SoundManager.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AnimationHost.hpp"

namespace talvane {

AgariGSkipAnimation::AgariGSkipAnimation(AnimationManager* manager, AgariAnimation* agari)
    : AnimationBase(manager), mAgariAnimation(agari) {}

std::shared_ptr<TimeLineCustom> AgariGSkipAnimation::getShowPlayerRankTimeline(
    const RecvDataSubGameInfo& gameInfo, bool checkComplete) {
    AnimationHost* scene = host();
    if (!scene || (checkComplete && !gameInfo.isGameComplete)) return nullptr;
    // A loaded game reaches here without a finish on this table, so the list may still be short.
    if (gameInfo.nextPlayerRankIds) mAgariAnimation->syncRankTextFieldsLength(*gameInfo.nextPlayerRankIds);
    PlayerViewManager* seats = scene->getPlayerViewManager();
    auto timeline = std::make_shared<TimeLineCustom>("AgariGSkipAnimation:labels");
    bool any = false;
    const int count = static_cast<int>(mAgariAnimation->getRankTextFields().size());
    for (int idx = 0; idx < count; ++idx) {
        const int id = seats->getPlayerIdByIdx(idx);
        if (id < 0) continue;
        if (auto label = mAgariAnimation->getTextAnimationTimeLine(id, false)) {
            timeline->insert(label);
            any = true;
        }
    }
    return any ? timeline : nullptr;
}

void AgariGSkipAnimation::execute() {
    auto info = gameInfo();
    if (!info || !info->isGameComplete) {
        end();
        return;
    }
    if (info->nextPlayerRankIds) mAgariAnimation->syncRankTextFieldsLength(*info->nextPlayerRankIds);
    auto root = createTimelineRoot("AgariGSkipAnimation");
    if (auto labels = getShowPlayerRankTimeline(*info)) {
        root->append(labels);
        root->insertCall([] { SoundManager::play(SOUND, SOUND_VOLUME); });
    }
    playRoot(root);
}

}  // namespace talvane
