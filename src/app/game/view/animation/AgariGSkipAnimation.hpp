// The announcement of the places decided by a game skip: every ranked seat's label fades in at once, with
// one sound for all. Shares the seat rank labels of AgariAnimation.
#pragma once

#include <memory>
#include <string>

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class AgariAnimation;

class AgariGSkipAnimation : public AnimationBase {
  public:
    static inline const std::string SOUND = "button25.mp3";
    static constexpr double SOUND_VOLUME = 0.5;

    // `agari` is owned by the same manager and made before this one.
    AgariGSkipAnimation(AnimationManager* manager, AgariAnimation* agari);
    // Ends at once unless the reply's snapshot says the game is complete.
    void execute() override;

    // Every ranked seat's label (0.3 s, all together, silent). Null when checkComplete is set and the
    // game is not complete, or when no seat has a rank.
    std::shared_ptr<TimeLineCustom> getShowPlayerRankTimeline(const RecvDataSubGameInfo& gameInfo,
                                                              bool checkComplete = true);
    // The same without the game-complete test; the scene forces it to completion when it loads a game.
    std::shared_ptr<TimeLineCustom> getShowRankTextsTimeline(const RecvDataSubGameInfo& gameInfo) {
        return getShowPlayerRankTimeline(gameInfo, false);
    }

  private:
    AgariAnimation* mAgariAnimation;
};

}  // namespace talvane
