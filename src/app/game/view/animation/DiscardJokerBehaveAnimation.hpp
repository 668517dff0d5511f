// The forced play of a Joker's behave card: its holder's card flies onto the Joker already on its slot.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class DiscardJokerBehaveAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
