// The start and end of one card move: positions in the coordinates of the card's parent at the time of
// the move, scales, and rotations in radians.
#pragma once

#include "platform/display/Point.hpp"

namespace talvane {

struct CardAnimationParam {
    Point mFromPosition{};
    Point mToPosition{};
    float mFromScaleX = 1.0f;
    float mFromScaleY = 1.0f;
    float mToScaleX = 1.0f;
    float mToScaleY = 1.0f;
    float mFromRotation = 0.0f;
    float mToRotation = 0.0f;
};

}  // namespace talvane
