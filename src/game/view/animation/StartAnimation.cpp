// StartAnimation: ends at once.
#include "game/view/animation/StartAnimation.hpp"

namespace talvane {

void StartAnimation::execute() {
    end();
}

}  // namespace talvane
