// The announcement of a seat that finished; shows nothing yet and ends at once.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class AgariAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
