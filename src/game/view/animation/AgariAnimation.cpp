// AgariAnimation: ends at once.
#include "game/view/animation/AgariAnimation.hpp"

namespace talvane {

void AgariAnimation::execute() {
    end();
}

}  // namespace talvane
