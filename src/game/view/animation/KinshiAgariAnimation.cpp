// KinshiAgariAnimation: ends at once.
#include "game/view/animation/KinshiAgariAnimation.hpp"

namespace talvane {

void KinshiAgariAnimation::execute() {
    end();
}

}  // namespace talvane
