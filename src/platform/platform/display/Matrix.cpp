// Affine transform arithmetic.
#include "platform/display/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

// Builds, chains and inverts the affine transforms that carry points and boxes between spaces.
// Composition folds the pivot into the translation, so the result needs no separate pivot step.
Matrix Matrix::compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                       float rotation) {
    Matrix m;
    if (rotation == 0.0f) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        const float cs = std::cos(rotation);
        const float sn = std::sin(rotation);
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
    }
    // Chosen so that the pivot lands on (x, y): with x 100, pivotX 10, scaleX 2 and no rotation,
    // tx is 80 and 2 * 10 + 80 gives 100.
    m.tx = x - (m.a * pivotX + m.c * pivotY);
    m.ty = y - (m.b * pivotX + m.d * pivotY);
    return m;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Rectangle Matrix::transform(const Rectangle& r) const {
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme.
    const Point p[4] = {transform(Point{r.left(), r.top()}), transform(Point{r.right(), r.top()}),
                        transform(Point{r.left(), r.bottom()}), transform(Point{r.right(), r.bottom()})};
    float l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return {l, t, rt - l, bt - t};
}

Matrix Matrix::inverted() const {
    const float det = determinant();
    if (det == 0.0f || !std::isfinite(det)) return Matrix{0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a and c set above: scale 2 with tx 10 inverts to scale 0.5 with tx -5.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace talvane
