// After a Joker's behave card was played: the Joker goes into the hand of the seat that took it (face up
// for the human, turned face down for a computer seat), or back to its own place above the grid.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class DiscardJokerRecieveAskAnimation : public AnimationBase {
  public:
    static constexpr double RELAYOUT_TIME = 0.3;
    static constexpr double RELAYOUT_DELAY = 0.1;
    static constexpr double SOUND_VOLUME = 0.3;

    using AnimationBase::AnimationBase;
    void execute() override;
};

}  // namespace talvane
