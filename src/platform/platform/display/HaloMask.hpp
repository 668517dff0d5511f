// The coverage of a glow or drop-shadow halo behind a texture region, as every renderer bakes it: the
// region's alpha sampled at the renderer's density, padded by the larger radius, spread and multiplied by
// the filter's strength. Each backend turns the mask into a texture of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

struct HaloMask {
    AlphaMask mask;
    // Output pixels added on every side of the sampled region (the larger radius).
    int pad = 0;

    // The sampled size of `pixelRegion` (source pixels) at `f` output pixels a source pixel, each side
    // clamped to 1..maxSide.
    static int sampledSide(float side, float f, int maxSide) {
        return std::clamp(static_cast<int>(std::lround(side * f)), 1, maxSide);
    }

    // `alphaAt(px, py)` answers the source's alpha at one of its own pixels, 0 outside the source.
    template <class AlphaAt>
    static HaloMask bake(const Rectangle& pixelRegion, float f, int maxSide, int rx, int ry, float strength,
                         AlphaAt&& alphaAt) {
        const int x0 = static_cast<int>(pixelRegion.x), y0 = static_cast<int>(pixelRegion.y);
        const int hw = sampledSide(pixelRegion.width, f, maxSide);
        const int hh = sampledSide(pixelRegion.height, f, maxSide);
        AlphaMask sampled(hw, hh);
        for (int y = 0; y < hh; ++y) {
            const int py = y0 + static_cast<int>((y + 0.5f) / f);
            for (int x = 0; x < hw; ++x)
                sampled.set(x, y, alphaAt(x0 + static_cast<int>((x + 0.5f) / f), py));
        }
        HaloMask out;
        out.pad = std::max(rx, ry);
        out.mask = sampled.padded(out.pad);
        out.mask.spread(rx, ry);
        out.mask.multiply(strength);
        return out;
    }
};

}  // namespace talvane
