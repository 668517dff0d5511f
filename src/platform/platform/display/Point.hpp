// A point or vector in logical units (or pixels, where a caller says so).
#pragma once

namespace talvane {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Point&) const = default;
};

}  // namespace talvane
