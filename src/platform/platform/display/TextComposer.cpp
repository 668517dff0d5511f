// Text effects composited premultiplied, then written out with straight alpha.
#include "platform/display/TextComposer.hpp"

#include <algorithm>
#include <cmath>

namespace talvane {

namespace {

// Builds a text picture by layering blurred, tinted copies of the glyph coverage and then the
// glyphs themselves. spreadOf() converts a filter's blur into whole pixels, rounded up, and both
// marginFor() and compose() use it, so the reserved room matches the spread that is drawn.
// compose() accumulates premultiplied floats and converts them to straight-alpha integers at the
// end.
struct Radius {
    int x, y;
};

Radius spreadOf(const Filter& e, float scale) {
    return {static_cast<int>(std::ceil(e.blurX * TextComposer::SPREAD_PER_BLUR * scale)),
            static_cast<int>(std::ceil(e.blurY * TextComposer::SPREAD_PER_BLUR * scale))};
}

}  // namespace

int TextComposer::marginFor(const std::vector<Filter>& effects, float scale) {
    int margin = 0;
    for (const Filter& e : effects) {
        const Radius r = spreadOf(e, scale);
        int m = std::max(r.x, r.y);
        if (e.kind == Filter::Kind::DropShadow)
            m += static_cast<int>(std::ceil(std::fabs(e.distance) * scale));
        // The largest need wins rather than the sum, because each effect spreads from the original
        // glyphs. A shadow with blur 4 and distance 3 at scale 2 needs 4 + 6 + 1 = 11 pixels.
        margin = std::max(margin, m + 1);
    }
    return margin;
}

std::vector<uint32_t> TextComposer::compose(const AlphaMask& coverage, uint32_t color,
                                            const std::vector<Filter>& effects, float scale) {
    const int w = coverage.width(), h = coverage.height();
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<float> pr(n, 0.0f), pg(n, 0.0f), pb(n, 0.0f), pa(n, 0.0f);
    // Source-over blending on premultiplied channels: half-opaque white over opaque black gives
    // colour 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    const auto over = [&](std::size_t i, uint32_t rgb, float a) {
        if (a <= 0.0f) return;
        const float k = 1.0f - a;
        pr[i] = ((rgb >> 16) & 0xFF) / 255.0f * a + pr[i] * k;
        pg[i] = ((rgb >> 8) & 0xFF) / 255.0f * a + pg[i] * k;
        pb[i] = (rgb & 0xFF) / 255.0f * a + pb[i] * k;
        pa[i] = a + pa[i] * k;
    };
    for (const Filter& fx : effects) {
        const Radius r = spreadOf(fx, scale);
        // Works on a fresh copy, so effects do not build on each other and the glyph mask stays
        // intact for the last pass.
        AlphaMask m = coverage;
        m.spread(r.x, r.y);
        m.multiply(fx.strength);
        int dx = 0, dy = 0;
        if (fx.kind == Filter::Kind::DropShadow) {
            dx = static_cast<int>(std::lround(std::cos(fx.angle) * fx.distance * scale));
            dy = static_cast<int>(std::lround(std::sin(fx.angle) * fx.distance * scale));
        }
        // Reading at (x - dx, y - dy) moves the shadow by (+dx, +dy). With angle 0, distance 3 and
        // scale 2, pixel (10, 5) takes its value from (4, 5).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                over(static_cast<std::size_t>(y) * w + x, fx.color, m.at(x - dx, y - dy) / 255.0f * fx.alpha);
    }
    // The glyphs go last, so they cover the effects.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            over(static_cast<std::size_t>(y) * w + x, color, coverage.at(x, y) / 255.0f);

    std::vector<uint32_t> out(n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = pa[i];
        if (a <= 0.0f) continue;
        // Dividing by alpha undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as
        // 128. Pixels with zero alpha were skipped above, so the divisor is positive.
        const auto c = [&](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255.0f));
        };
        out[i] = (static_cast<uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)) << 24) |
                 (c(pr[i]) << 16) | (c(pg[i]) << 8) | c(pb[i]);
    }
    return out;
}

}  // namespace talvane
