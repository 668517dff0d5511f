// GameSceneContext: the process-wide clock used when a context names none.
#include "game/GameSceneContext.hpp"

namespace talvane {

Clock& GameSceneContext::fallbackClock() {
    static Clock clock;
    return clock;
}

}  // namespace talvane
