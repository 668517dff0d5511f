// Where a glow or drop-shadow halo goes behind an image: the blur radius in output pixels that a renderer
// bakes the halo with, and the rectangle and transform it draws the baked halo at. Shared by the
// renderers so every backend puts halos in the same place.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/display/Filter.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

struct HaloPlacement {
    // Output pixels of halo radius per logical unit of blur, and the largest radius baked.
    static constexpr float RADIUS_PER_BLUR = 0.6f;
    static constexpr int MAX_RADIUS = 64;

    // The baked radius for `blur` logical units at `pixelScale` output pixels a unit.
    static int radius(float blur, float pixelScale) {
        return std::min(MAX_RADIUS, static_cast<int>(std::lround(blur * RADIUS_PER_BLUR * pixelScale)));
    }

    Rectangle rect;
    Matrix transform;

    // The halo baked for a `textureWidth` x `textureHeight` region with `pad` logical units around it, drawn
    // for that region stretched over `drawn` under `m`: the pad scales with the stretch, and a drop shadow
    // moves by its offset.
    static HaloPlacement place(const Filter& filter, const Rectangle& drawn, const Matrix& m, float textureWidth,
                               float textureHeight, float pad) {
        const float kx = textureWidth > 0 ? drawn.width / textureWidth : 1.0f;
        const float ky = textureHeight > 0 ? drawn.height / textureHeight : 1.0f;
        HaloPlacement p{{drawn.x - pad * kx, drawn.y - pad * ky, drawn.width + 2 * pad * kx,
                         drawn.height + 2 * pad * ky},
                        m};
        if (filter.kind == Filter::Kind::DropShadow) {
            p.transform.tx += std::cos(filter.angle) * filter.distance;
            p.transform.ty += std::sin(filter.angle) * filter.distance;
        }
        return p;
    }
};

}  // namespace talvane
