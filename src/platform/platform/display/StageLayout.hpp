// Where the stage goes on an output of a given pixel size, and the stage's logical size: what a window
// or a canvas needs to place the display tree. The pixel scale is viewport width / stage width.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/display/PixelRect.hpp"

namespace talvane {

struct StageLayout {
    PixelRect viewport;
    float stageWidth = 320.0f;
    float stageHeight = 480.0f;

    // The whole output, `stageWidth` units wide, as tall as the output's aspect ratio gives (rounded).
    static StageLayout fitWidth(int pixelWidth, int pixelHeight, float stageWidth = 320.0f) {
        StageLayout l;
        l.viewport = {0, 0, std::max(1, pixelWidth), std::max(1, pixelHeight)};
        l.stageWidth = stageWidth;
        l.stageHeight = std::round(stageWidth * static_cast<float>(l.viewport.height) / l.viewport.width);
        return l;
    }
};

}  // namespace talvane
