// The announcement of a forbidden finish; shows nothing yet and ends at once.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class KinshiAgariAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
