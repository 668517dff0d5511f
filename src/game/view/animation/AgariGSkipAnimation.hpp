// The announcement of the places decided by a game skip; shares the seat rank labels of AgariAnimation.
// Shows nothing yet and ends at once.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class AgariAnimation;

class AgariGSkipAnimation : public AnimationBase {
  public:
    // `agari` is owned by the same manager and made before this one.
    AgariGSkipAnimation(AnimationManager* manager, AgariAnimation* agari);
    void execute() override;

  private:
    AgariAnimation* mAgariAnimation;
};

}  // namespace talvane
