// Coverage and gradient colours of a baked rectangle.
#include "platform/display/ShapeMask.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

namespace {

uint32_t lerpChannel(uint32_t a, uint32_t b, int shift, float t) {
    const float va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(va + (vb - va) * t));
}

}  // namespace

ShapeMask::Key ShapeMask::keyFor(const Renderer::Shape& shape, float pixelScale, int maxSide) {
    const auto side = [&](float units) {
        return std::clamp(static_cast<int>(std::lround(units * pixelScale)), 1, maxSide);
    };
    Key key;
    key.width = shape.cornerRadius <= 0.0f ? 1 : side(shape.width);
    key.height = side(shape.height);
    key.topColor = shape.topColor;
    key.bottomColor = shape.bottomColor;
    key.radius = std::min(
        {static_cast<int>(std::lround(shape.cornerRadius * pixelScale)), key.width / 2, key.height / 2});
    return key;
}

ShapeMask::ShapeMask(const Key& key) : mCoverage(key.width, key.height) {
    const int w = mCoverage.width(), h = mCoverage.height();
    const auto r = static_cast<float>(key.radius);
    mRowColors.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f;
        mRowColors[y] = (lerpChannel(key.topColor, key.bottomColor, 16, t) << 16) |
                        (lerpChannel(key.topColor, key.bottomColor, 8, t) << 8) |
                        lerpChannel(key.topColor, key.bottomColor, 0, t);
        for (int x = 0; x < w; ++x) {
            float cover = 1.0f;
            if (key.radius > 0) {
                // The pixel centre against the nearest corner circle, with a one-pixel soft edge.
                const float px = x + 0.5f, py = y + 0.5f;
                const float cx = px < r ? r : (px > w - r ? w - r : px);
                const float cy = py < r ? r : (py > h - r ? h - r : py);
                cover = std::clamp(r - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
            }
            mCoverage.set(x, y, static_cast<uint8_t>(std::lround(cover * 255.0f)));
        }
    }
}

uint32_t ShapeMask::argb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return (uint32_t{mCoverage.at(x, y)} << 24) | mRowColors[y];
}

std::vector<uint32_t> ShapeMask::pixels() const {
    std::vector<uint32_t> out;
    out.reserve(static_cast<std::size_t>(width()) * height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            out.push_back(argb(x, y));
    return out;
}

}  // namespace talvane
