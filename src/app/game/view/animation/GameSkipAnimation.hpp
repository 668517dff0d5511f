// Notes that the human has finished (the game is still running) and offers the game skip; shows nothing
// and ends at once.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class GameSkipAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
