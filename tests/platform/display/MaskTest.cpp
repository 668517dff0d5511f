// The coverage masks every renderer bakes from: AlphaMask's padding, spread and strength, a halo sampled from
// a texture region, and the coverage and gradient of a round rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "Fakes.hpp"
#include "platform/display/AlphaMask.hpp"
#include "platform/display/HaloMask.hpp"
#include "platform/display/ShapeMask.hpp"

namespace talvane {
namespace {

AlphaMask filled(int w, int h, uint8_t v) {
    AlphaMask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.set(x, y, v);
    return m;
}

TEST(AlphaMask, PaddingMovesTheValuesInAndReadsOutsideAreEmpty) {
    AlphaMask m(2, 1);
    m.set(0, 0, 10);
    m.set(1, 0, 20);
    m.set(2, 0, 99);   // outside: ignored
    m.raise(0, 0, 5);  // lower: kept
    m.raise(1, 0, 30);
    const AlphaMask p = m.padded(3);
    ASSERT_EQ(p.width(), 8);
    ASSERT_EQ(p.height(), 7);
    int sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            sum += p.at(x, y);
    EXPECT_EQ(p.at(3, 3), 10);
    EXPECT_EQ(p.at(4, 3), 30);
    EXPECT_EQ(sum, 40) << "nothing but the two values";
    EXPECT_EQ(p.at(-1, 3), 0);
    EXPECT_EQ(p.at(8, 3), 0);
    EXPECT_EQ(m.padded(-2).width(), 2);
    EXPECT_EQ(AlphaMask(-3, 4).width(), 0);
}

TEST(AlphaMask, SpreadReachesExactlyItsRadiusSymmetricallyAndKeepsFullAreasFull) {
    // One full pixel in the middle of a row, spread 4 across and not at all down.
    AlphaMask dot(13, 3);
    dot.set(6, 1, 255);
    dot.spread(4, 0);
    for (int d = 0; d <= 6; ++d)
        EXPECT_EQ(dot.at(6 - d, 1), dot.at(6 + d, 1)) << "symmetric at " << d;
    EXPECT_GT(dot.at(6 - 4, 1), 0);
    EXPECT_EQ(dot.at(6 - 5, 1), 0) << "nothing beyond the radius";
    for (int d = 0; d < 4; ++d)
        EXPECT_GT(dot.at(6 - d, 1), dot.at(6 - d - 1, 1)) << "fades outward at " << d;
    for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(dot.at(x, 0), 0) << "no vertical spread";
        EXPECT_EQ(dot.at(x, 2), 0);
    }

    // Away from its edges a full area stays full; its edge softens on both axes.
    AlphaMask area = filled(20, 20, 255).padded(6);
    area.spread(4, 3);
    EXPECT_EQ(area.at(16, 16), 255);
    EXPECT_GT(area.at(5, 16), 0);
    EXPECT_LT(area.at(5, 16), 255);
    EXPECT_GT(area.at(16, 4), 0);
    EXPECT_EQ(area.at(16, 2), 0);  // 4 rows above the edge: beyond ry
    EXPECT_EQ(area.at(1, 16), 0);  // 5 columns left of it: beyond rx

    AlphaMask still = dot;
    still.spread(0, -2);
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(still.at(x, 1), dot.at(x, 1));
}

TEST(AlphaMask, StrengthRoundsAndClampsAndPixelsCarryOneColour) {
    AlphaMask m(4, 1);
    const uint8_t values[] = {3, 100, 200, 255};
    for (int x = 0; x < 4; ++x)
        m.set(x, 0, values[x]);
    AlphaMask half = m;
    half.multiply(0.5f);
    EXPECT_EQ(half.at(0, 0), 2);  // 1.5 rounds up
    EXPECT_EQ(half.at(1, 0), 50);
    EXPECT_EQ(half.at(3, 0), 128);
    AlphaMask strong = m;
    strong.multiply(2.0f);
    EXPECT_EQ(strong.at(1, 0), 200);
    EXPECT_EQ(strong.at(2, 0), 255);
    EXPECT_EQ(strong.at(3, 0), 255);

    const std::vector<uint32_t> px = m.argbPixels(0xAB123456);
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0], 0x03123456u);
    EXPECT_EQ(px[3], 0xFF123456u);
}

TEST(HaloMask, AFilterAsksForAHaloOnlyWhenItDrawsOne) {
    const auto glow = HaloMask::Reach::of(Filter::makeGlow(0xFFFF00, 1.0f, 10, 5, 3), 2.0f);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->radiusX, 12);  // 10 units x 0.6 x 2 pixels
    EXPECT_EQ(glow->radiusY, 6);
    EXPECT_EQ(glow->strength, 3.0f);
    EXPECT_EQ(HaloMask::Reach::of(Filter::makeGlow(0, 1.0f, 500, 1, 1), 2.0f)->radiusX,
              HaloPlacement::MAX_RADIUS);
    EXPECT_FALSE(HaloMask::Reach::of(Filter::makeBrightness(0.3f), 2.0f));
    EXPECT_FALSE(HaloMask::Reach::of(Filter::makeGlow(0xFFFF00, 0.0f, 10, 10, 1), 2.0f));
    EXPECT_TRUE(HaloMask::Reach::of(Filter::makeDropShadow(4, 0.5f, 0, 0.5f, 2, 2, 1), 1.0f));

    const auto source = std::make_shared<test::FakeSource>(20, 20);
    const Texture a(source, Rectangle{0, 0, 10, 10}, 1.0f), b(source, Rectangle{10, 0, 10, 10}, 1.0f);
    const HaloMask::Reach reach{4, 4, 1.0f}, stronger{4, 4, 1.5f};
    EXPECT_EQ(HaloMask::keyFor(a, reach),
              HaloMask::keyFor(Texture(source, Rectangle{0, 0, 10, 10}, 1.0f), reach));
    EXPECT_NE(HaloMask::keyFor(a, reach), HaloMask::keyFor(b, reach));
    EXPECT_NE(HaloMask::keyFor(a, reach), HaloMask::keyFor(a, stronger));
}

TEST(HaloMask, SamplesItsRegionAtTheOutputDensityAndSpreadsAroundIt) {
    // A 4 x 2 pixel region at (4, 6) of a 1-pixel-a-unit texture, drawn at 2 pixels a unit: 8 x 4 samples,
    // each source pixel read by four of them.
    const auto source = std::make_shared<test::FakeSource>(20, 20);
    const Texture region(source, Rectangle{4, 6, 4, 2}, 1.0f);
    std::multiset<std::pair<int, int>> reads;
    const auto opaque = [&](int px, int py) -> uint8_t {
        reads.insert({px, py});
        return 255;
    };
    const HaloMask halo = HaloMask::bake(region, 2.0f, 4096, HaloMask::Reach{2, 1, 1.0f}, opaque);
    EXPECT_EQ(reads.size(), 32u);
    for (int y = 6; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(reads.count({x, y}), 4u) << x << "," << y;
    EXPECT_EQ(halo.pad, 2);
    ASSERT_EQ(halo.mask.width(), 8 + 2 * 2);
    ASSERT_EQ(halo.mask.height(), 4 + 2 * 2);
    EXPECT_EQ(halo.mask.at(6, 4), 255);  // inside the region
    EXPECT_EQ(halo.mask.at(0, 0), 0);    // the far corner of the pad
    const uint8_t edge = halo.mask.at(1, 4);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    const HaloMask strong = HaloMask::bake(region, 2.0f, 4096, HaloMask::Reach{2, 1, 2.0f}, opaque);
    EXPECT_EQ(strong.mask.at(1, 4), std::min(255, 2 * edge));
    EXPECT_EQ(strong.mask.at(6, 4), 255);

    // A huge stretch is sampled at most maxSide a side; a region too small still gives one sample.
    const HaloMask capped = HaloMask::bake(region, 500.0f, 64, HaloMask::Reach{0, 0, 1.0f}, opaque);
    EXPECT_EQ(capped.mask.width(), 64);
    EXPECT_EQ(capped.mask.height(), 64);
    const HaloMask tiny = HaloMask::bake(region, 0.01f, 64, HaloMask::Reach{0, 0, 1.0f}, opaque);
    EXPECT_EQ(tiny.mask.width(), 1);
}

TEST(ShapeMask, KeysFollowTheDensityAndKeepCornersInsideTheShape) {
    struct Case {
        const char* what;
        Renderer::Shape shape;
        float scale;
        int width, height, radius;
    };
    const Case cases[] = {
        {"square corners: one column", {100, 40, 0xFF0000, 0x0000FF, 0}, 2, 1, 80, 0},
        {"round", {100, 40, 0xFF0000, 0x0000FF, 8}, 2, 200, 80, 16},
        {"radius beyond half the height", {100, 40, 0, 0, 50}, 2, 200, 80, 40},
        {"smaller than a pixel", {0.2f, 0.2f, 0, 0, 1}, 1, 1, 1, 0},
        {"wider than the largest bake", {5000, 10, 0, 0, 2}, 1, 4096, 10, 2},
    };
    for (const Case& c : cases) {
        const ShapeMask::Key key = ShapeMask::keyFor(c.shape, c.scale, 4096);
        EXPECT_EQ(key.width, c.width) << c.what;
        EXPECT_EQ(key.height, c.height) << c.what;
        EXPECT_EQ(key.radius, c.radius) << c.what;
        EXPECT_EQ(key.topColor, c.shape.topColor) << c.what;
    }
    EXPECT_NE(ShapeMask::keyFor({10, 10, 0, 0, 2}, 1, 4096), ShapeMask::keyFor({10, 10, 0, 1, 2}, 1, 4096));
}

TEST(ShapeMask, RoundCornersAreCutWithASoftEdgeAndTheRestIsCovered) {
    const ShapeMask mask(ShapeMask::Key{20, 16, 0xFFFFFF, 0xFFFFFF, 5});
    ASSERT_EQ(mask.width(), 20);
    ASSERT_EQ(mask.height(), 16);
    bool soft = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(mask.coverage(x, y), mask.coverage(19 - x, y)) << x << "," << y;
            EXPECT_EQ(mask.coverage(x, y), mask.coverage(x, 15 - y)) << x << "," << y;
            const uint8_t c = mask.coverage(x, y);
            soft = soft || (c > 0 && c < 255);
            if ((x >= 5 && x < 15) || (y >= 5 && y < 11)) {
                EXPECT_EQ(c, 255) << "beside the corners " << x << "," << y;
            }
        }
    EXPECT_TRUE(soft);
    EXPECT_EQ(mask.coverage(0, 0), 0);
    for (int d = 0; d < 4; ++d)
        EXPECT_LE(mask.coverage(d, d), mask.coverage(d + 1, d + 1)) << "fills in along the diagonal";
    EXPECT_EQ(mask.argb(0, 0) >> 24, 0u);
    EXPECT_EQ(mask.argb(20, 0), 0u);

    // A bar too thin for its corners keeps none: it is covered, not drawn at half strength.
    const ShapeMask bar(ShapeMask::keyFor({60, 1, 0xFFFFFF, 0xFFFFFF, 3}, 1.0f, 4096));
    for (int x = 0; x < bar.width(); ++x)
        EXPECT_EQ(bar.coverage(x, 0), 255) << x;
}

TEST(ShapeMask, RowsRunFromTheTopColourToTheBottomColour) {
    const ShapeMask mask(ShapeMask::Key{1, 5, 0x000000, 0xFF8040, 0});
    EXPECT_EQ(mask.argb(0, 0), 0xFF000000u);
    EXPECT_EQ(mask.argb(0, 2), 0xFF804020u);
    EXPECT_EQ(mask.argb(0, 4), 0xFFFF8040u);
    const std::vector<uint32_t> px = mask.pixels();
    ASSERT_EQ(px.size(), 5u);
    EXPECT_EQ(px[4], mask.argb(0, 4));
    EXPECT_EQ(ShapeMask(ShapeMask::Key{3, 1, 0x102030, 0xFFFFFF, 0}).argb(2, 0), 0xFF102030u)
        << "one row: the top";

    const ShapeMask round(ShapeMask::Key{10, 4, 0x0000FF, 0xFF0000, 2});
    const std::vector<uint32_t> all = round.pixels();
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(all[3 * 10 + 5], round.argb(5, 3)) << "rows from the top";
    EXPECT_EQ(round.argb(5, 3) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
}  // namespace talvane
