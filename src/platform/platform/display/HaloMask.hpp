// The coverage of a glow or drop-shadow halo behind a texture region, as every renderer bakes it: the
// region's alpha sampled at the renderer's density, padded by the larger radius, spread and multiplied by
// the filter's strength. Each backend turns the mask into a texture of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/Filter.hpp"
#include "platform/display/HaloPlacement.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

struct HaloMask {
    // The halo a filter asks for at one density.
    struct Reach {
        int radiusX = 0;  // output pixels
        int radiusY = 0;
        float strength = 1.0f;

        // The halo `filter` draws at `pixelScale` output pixels a unit; none for a filter that draws no halo
        // (brightness, or no opacity).
        static std::optional<Reach> of(const Filter& filter, float pixelScale) {
            if (filter.kind == Filter::Kind::Brightness || filter.alpha <= 0.0f) return std::nullopt;
            return Reach{HaloPlacement::radius(filter.blurX, pixelScale),
                         HaloPlacement::radius(filter.blurY, pixelScale), filter.strength};
        }
    };

    // A halo as baked: the source's uid, the region's pixels (x, y, width, height), the radii and the
    // strength in hundredths. Equal keys bake equal masks at one density.
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, int>;
    static Key keyFor(const Texture& texture, const Reach& reach) {
        const Rectangle& pr = texture.pixelRegion();
        return {texture.source() ? texture.source()->uid() : 0,
                static_cast<int>(pr.x),
                static_cast<int>(pr.y),
                static_cast<int>(pr.width),
                static_cast<int>(pr.height),
                reach.radiusX,
                reach.radiusY,
                static_cast<int>(std::lround(reach.strength * 100))};
    }

    AlphaMask mask;
    // Output pixels added on every side of the sampled region (the larger radius).
    int pad = 0;

    // The sampled size of `side` source pixels at `f` output pixels a source pixel, clamped to 1..maxSide.
    static int sampledSide(float side, float f, int maxSide) {
        return std::clamp(static_cast<int>(std::lround(side * f)), 1, maxSide);
    }

    // The halo of `texture`'s region at `pixelScale` output pixels a logical unit, each sampled side at most
    // `maxSide`. `alphaAt(px, py)` answers the source's alpha at one of its own pixels, 0 outside the source.
    template <class AlphaAt>
    static HaloMask bake(const Texture& texture, float pixelScale, int maxSide, const Reach& reach,
                         AlphaAt&& alphaAt) {
        const Rectangle& pr = texture.pixelRegion();
        const float f = pixelScale / texture.scale();
        const int x0 = static_cast<int>(pr.x), y0 = static_cast<int>(pr.y);
        const int hw = sampledSide(pr.width, f, maxSide);
        const int hh = sampledSide(pr.height, f, maxSide);
        AlphaMask sampled(hw, hh);
        std::vector<int> columns(static_cast<std::size_t>(hw));
        for (int x = 0; x < hw; ++x)
            columns[x] = x0 + static_cast<int>((x + 0.5f) / f);
        for (int y = 0; y < hh; ++y) {
            const int py = y0 + static_cast<int>((y + 0.5f) / f);
            for (int x = 0; x < hw; ++x)
                sampled.set(x, y, alphaAt(columns[x], py));
        }
        HaloMask out;
        out.pad = std::max(reach.radiusX, reach.radiusY);
        out.mask = sampled.padded(out.pad);
        out.mask.spread(reach.radiusX, reach.radiusY);
        out.mask.multiply(reach.strength);
        return out;
    }
};

}  // namespace talvane
