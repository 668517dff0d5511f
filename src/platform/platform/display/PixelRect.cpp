// Pixel rectangles from stage rectangles, and their overlap.
#include "platform/display/PixelRect.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

namespace {

PixelRect fromEdges(int left, int top, int right, int bottom) {
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

PixelRect PixelRect::ofStageRect(const Rectangle& stageRect, int originX, int originY, float pixelScale) {
    const auto at = [pixelScale](int origin, float units) {
        return static_cast<int>(std::lround(origin + units * pixelScale));
    };
    return fromEdges(at(originX, stageRect.left()), at(originY, stageRect.top()),
                     at(originX, stageRect.right()), at(originY, stageRect.bottom()));
}

PixelRect PixelRect::intersection(const PixelRect& other) const {
    return fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(x + width, other.x + other.width),
                     std::min(y + height, other.y + other.height));
}

}  // namespace talvane
