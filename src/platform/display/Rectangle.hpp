// An axis-aligned rectangle: top-left corner and size, in the units of the space it was taken in.
#pragma once

#include "platform/display/Point.hpp"

namespace talvane {

struct Rectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }

    // Edges are inclusive at the top-left and exclusive at the bottom-right.
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(Point p) const { return contains(p.x, p.y); }

    // The smallest rectangle holding both; an empty-sized rectangle still contributes its corner.
    Rectangle united(const Rectangle& other) const;
    // The overlap of both; a rectangle of zero size at the nearer corner when they do not meet.
    Rectangle intersection(const Rectangle& other) const;

    bool operator==(const Rectangle&) const = default;
};

}  // namespace talvane
