// The phases of a touch: a finger or mouse button going down, moving while down, and lifting.
#pragma once

namespace talvane {

enum class TouchPhase { Began, Moved, Ended };

}  // namespace talvane
