// A 2D affine transform. A point p maps to (a*x + c*y + tx, b*x + d*y + ty); y points down, so a positive
// rotation turns clockwise on screen.
#pragma once

#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

struct Matrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Matrix identity() { return {}; }
    // The transform of a display object: scale and rotate about the pivot, then place the pivot at (x, y).
    static Matrix compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                          float rotation);

    // this * other: apply `other` first, then this.
    Matrix operator*(const Matrix& other) const;
    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rectangle transform(const Rectangle& r) const;
    // A singular matrix inverts to one that maps everything to the origin.
    Matrix inverted() const;
    float determinant() const { return a * d - b * c; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace talvane
