// A renderer's kept bakes: one per distinct shape or halo at its density, bounded, nothing kept when a bake
// fails, and no halo for a filter that draws none.
#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "platform/display/BakedTextures.hpp"

namespace talvane {
namespace {

struct Bakes : ::testing::Test {
    int made = 0;
    bool fail = false;
    std::vector<uint32_t> lastPixels;
    BakedTextures<test::FakeSource> baked{[this](int w, int h, const std::vector<uint32_t>& argb) {
        ++made;
        lastPixels = argb;
        return fail ? nullptr : std::make_shared<test::FakeSource>(w, h);
    }};

    // Reads every source pixel as opaque.
    static constexpr auto opaque = [](const auto& bake) {
        return bake([](int, int) -> uint8_t { return 255; });
    };
};

TEST_F(Bakes, EachShapeIsBakedOncePerDensity) {
    const Renderer::Shape pill{80, 30, 0xFF8800, 0x884400, 15};
    const auto* first = baked.shape(pill, 2.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->source->pixelWidth(), 160);
    EXPECT_EQ(first->source->pixelHeight(), 60);
    EXPECT_EQ(first->texture->scale(), 1.0f) << "stretched over the shape when drawn";
    EXPECT_EQ(lastPixels, ShapeMask(ShapeMask::keyFor(pill, 2.0f, 4096)).pixels());
    EXPECT_EQ(baked.shape(pill, 2.0f), first);
    EXPECT_EQ(made, 1);
    baked.shape(pill, 3.0f);
    baked.shape(Renderer::Shape{80, 30, 0xFF8800, 0x884401, 15}, 2.0f);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(baked.size(), 3u);
    // Square shapes that differ only in width share one column.
    baked.shape(Renderer::Shape{10, 30, 0, 0, 0}, 2.0f);
    baked.shape(Renderer::Shape{90, 30, 0, 0, 0}, 2.0f);
    EXPECT_EQ(made, 4);
}

TEST_F(Bakes, AFailedBakeIsNotKeptAndAFullCacheStartsAfresh) {
    fail = true;
    EXPECT_EQ(baked.shape(Renderer::Shape{10, 10, 0, 0, 2}, 1.0f), nullptr);
    EXPECT_EQ(baked.size(), 0u);
    fail = false;
    EXPECT_NE(baked.shape(Renderer::Shape{10, 10, 0, 0, 2}, 1.0f), nullptr) << "tried again";
    EXPECT_EQ(made, 2);

    for (std::size_t i = 1; i < BakedTextures<test::FakeSource>::MAX_KEPT; ++i)
        baked.shape(Renderer::Shape{10, 10, static_cast<uint32_t>(i), 0, 2}, 1.0f);
    EXPECT_EQ(baked.size(), BakedTextures<test::FakeSource>::MAX_KEPT);
    baked.shape(Renderer::Shape{10, 10, 0xABCDEF, 0, 2}, 1.0f);
    EXPECT_EQ(baked.size(), 1u);
    baked.clear();
    EXPECT_EQ(baked.size(), 0u);
}

TEST_F(Bakes, HalosAreKeptPerPictureAndSpecAtTheRenderersScale) {
    const auto source = std::make_shared<test::FakeSource>(40, 40);
    const Texture left(source, Rectangle{0, 0, 20, 40}, 2.0f), right(source, Rectangle{20, 0, 20, 40}, 2.0f);
    const Filter glow = Filter::makeGlow(0xFFFF00, 1.0f, 5, 5, 2);  // radius 5 x 0.6 x 3 = 9 pixels
    const auto* halo = baked.halo(left, glow, 3.0f, opaque);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->source->pixelWidth(), 30 + 2 * 9);  // 20 pixels at 1.5 output pixels each, padded
    EXPECT_EQ(halo->source->pixelHeight(), 60 + 2 * 9);
    EXPECT_EQ(halo->texture->scale(), 3.0f);
    EXPECT_FLOAT_EQ(halo->pad, 3.0f);  // 9 pixels in units
    EXPECT_EQ(lastPixels[0] & 0xFFFFFFu, 0xFFFFFFu) << "white, coloured when drawn";
    EXPECT_EQ(lastPixels[(9 + 30) * 48 + 9 + 15] >> 24, 255u);

    EXPECT_EQ(baked.halo(left, Filter::makeGlow(0x00FF00, 0.5f, 5, 5, 2), 3.0f, opaque), halo)
        << "colour and opacity are applied when drawing";
    // The right half's pixels are another picture: a halo of its own.
    const auto striped = [](const auto& bake) {
        return bake([](int px, int) -> uint8_t { return px % 2 ? 255 : 0; });
    };
    baked.halo(right, glow, 3.0f, striped);
    baked.halo(left, Filter::makeGlow(0xFFFF00, 1.0f, 5, 5, 3), 3.0f, opaque);
    EXPECT_EQ(made, 3);
    // A region of another source with the same size and alpha shares the first halo; its alpha is read
    // once, to tell.
    const Texture twin(std::make_shared<test::FakeSource>(20, 40), 2.0f);
    int reads = 0;
    const auto countedOpaque = [&](const auto& bake) {
        ++reads;
        return opaque(bake);
    };
    EXPECT_EQ(baked.halo(twin, glow, 3.0f, countedOpaque), halo);
    EXPECT_EQ(baked.halo(twin, glow, 3.0f, countedOpaque), halo);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(made, 3);

    int asked = 0;
    const auto counting = [&](const auto& bake) {
        ++asked;
        return opaque(bake);
    };
    EXPECT_EQ(baked.halo(left, Filter::makeBrightness(0.2f), 3.0f, counting), nullptr);
    EXPECT_EQ(baked.halo(left, Filter::makeGlow(0xFFFF00, 0.0f, 5, 5, 2), 3.0f, counting), nullptr);
    EXPECT_EQ(asked, 0);
    // Pixels that cannot be read give an empty mask: no halo, nothing kept.
    const std::size_t kept = baked.size();
    made = 0;
    EXPECT_EQ(
        baked.halo(left, Filter::makeGlow(0, 1.0f, 9, 9, 1), 3.0f, [](const auto&) { return HaloMask{}; }),
        nullptr);
    EXPECT_EQ(baked.size(), kept);
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace talvane
