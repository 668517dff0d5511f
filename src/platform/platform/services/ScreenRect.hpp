// A rectangle: x, y, width and height (screen pixels or logical units, as the user states).
#pragma once

namespace talvane {

struct ScreenRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace talvane
