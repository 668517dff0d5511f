// The announcement at the start of a game; shows nothing yet and ends at once.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class StartAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
