// The end of a game: posts the total score. The results popup comes with the announcements. Once a game is
// complete the animation never signals its end, so the manager takes no further list until it is reset.
#pragma once

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class GameCompleteAnimation : public AnimationBase {
  public:
    using AnimationBase::AnimationBase;
    // Ends at once unless the reply's snapshot says the game is complete.
    void execute() override;
};

}  // namespace talvane
