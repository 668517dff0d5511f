// A rectangle in output pixels (where the stage appears in a window or on a canvas, a clip).
#pragma once

#include "platform/display/Rectangle.hpp"

namespace talvane {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;

    // The pixels `stageRect` (stage units) covers on a stage whose top-left is at (originX, originY) with
    // `pixelScale` pixels a unit, each edge rounded to the nearest pixel.
    static PixelRect ofStageRect(const Rectangle& stageRect, int originX, int originY, float pixelScale);
    // The pixels both rectangles hold; zero wide or high when they do not meet.
    PixelRect intersection(const PixelRect& other) const;
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace talvane
