// The four 7s are laid at the start of a game: one card flight per 7, from its holder's hand to the grid.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class Discard7Animation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
