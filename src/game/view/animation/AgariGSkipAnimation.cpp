// AgariGSkipAnimation: ends at once.
#include "game/view/animation/AgariGSkipAnimation.hpp"

namespace talvane {

AgariGSkipAnimation::AgariGSkipAnimation(AnimationManager* manager, AgariAnimation* agari)
    : AnimationBase(manager), mAgariAnimation(agari) {}

void AgariGSkipAnimation::execute() {
    end();
}

}  // namespace talvane
