// The pixels of a round or square rectangle with a vertical gradient, as every renderer bakes it into a
// texture: straight-alpha 0xAARRGGBB, the alpha the rectangle's coverage (round corners with a one-pixel
// soft edge), the colour the gradient at the row. Plain memory; each backend uploads it its own way.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/Renderer.hpp"

namespace talvane {

class ShapeMask {
  public:
    // A shape as baked at one density; equal keys bake equal pixels, so renderers keep one bake a key.
    struct Key {
        int width = 1;   // pixels, 1..maxSide; 1 when there are no corners (every column is alike)
        int height = 1;  // pixels, 1..maxSide
        uint32_t topColor = 0xFFFFFF;
        uint32_t bottomColor = 0xFFFFFF;
        int radius = 0;  // corner radius in pixels, at most half of either side
        auto operator<=>(const Key&) const = default;
    };

    // `shape` at `pixelScale` pixels a logical unit. A picture without corners is one column wide and is
    // meant to be stretched over the shape's width.
    static Key keyFor(const Renderer::Shape& shape, float pixelScale, int maxSide);

    explicit ShapeMask(const Key& key);

    int width() const { return mCoverage.width(); }
    int height() const { return mCoverage.height(); }
    // 0 (outside) .. 255 (inside) at a pixel.
    uint8_t coverage(int x, int y) const { return mCoverage.at(x, y); }
    // 0xAARRGGBB at a pixel; 0 outside the mask.
    uint32_t argb(int x, int y) const;
    // Every pixel as argb() gives it, rows from the top.
    std::vector<uint32_t> pixels() const;

  private:
    AlphaMask mCoverage;
    std::vector<uint32_t> mRowColors;  // 0xRRGGBB of each row
};

}  // namespace talvane
