// A rectangle in output pixels (where the stage appears in a window or on a canvas).
#pragma once

namespace talvane {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace talvane
