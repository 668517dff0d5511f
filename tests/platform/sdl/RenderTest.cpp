// Drawing the tree with the software renderer on an offscreen surface, checked at a few pixels.
// The canvas is 640 x 960 pixels for a 320-unit stage: 2 pixels per unit.
//
//   stage (0x202020)
//   ├── bg      Quad 320x480, gradient 0x0000FF -> 0xFF0000     (only in the gradient test)
//   ├── card    Image 60x90 units from a 120x180-pixel texture: left half white, right half green
//   └── ...
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

std::shared_ptr<Texture> cardTexture() {
    auto src = SdlTextureSource::create(120, 180);
    SDL_Surface* s = src->surface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                x < 60 ? 0xFFFFFFFFu : 0xFF00FF00u;
    return std::make_shared<Texture>(src, 2.0f);
}

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFFu;
}

int channelOf(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

struct SoftwareCanvas : ::testing::Test {
    OffscreenCanvas canvas{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480, 0x202020);
    std::shared_ptr<Image> card = std::make_shared<Image>(cardTexture());

    void SetUp() override { ASSERT_TRUE(canvas.ok()) << canvas.error(); }
};

TEST_F(SoftwareCanvas, ImagesLandWhereTheirTransformPutsThem) {
    stage->addChild(card);
    card->setX(100);
    card->setY(50);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(10, 10)), 0x202020u);                      // background
    EXPECT_EQ(rgb(canvas.pixel(2 * 100 + 10, 2 * 50 + 10)), 0xFFFFFFu);   // left half of the card
    EXPECT_EQ(rgb(canvas.pixel(2 * 100 + 110, 2 * 50 + 10)), 0x00FF00u);  // right half
    EXPECT_EQ(rgb(canvas.pixel(2 * 160 + 4, 2 * 50 + 10)), 0x202020u);    // just past the right edge

    // A quarter turn about the card's centre: the green half now lies below the centre.
    card->setPivotX(30);
    card->setPivotY(45);
    card->setX(160);
    card->setY(240);
    card->setRotation(PI / 2);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(320, 480 - 30)), 0xFFFFFFu);
    EXPECT_EQ(rgb(canvas.pixel(320, 480 + 30)), 0x00FF00u);
    EXPECT_EQ(rgb(canvas.pixel(320 - 80, 480 - 20)), 0xFFFFFFu);  // now 45 units each side of the centre
    EXPECT_EQ(rgb(canvas.pixel(320 - 100, 480 - 20)), 0x202020u);
    // Once it has stayed put for a few frames it is drawn from a smoothly pre-rotated copy, in the same
    // place.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(canvas.render(*stage, true));
    EXPECT_EQ(rgb(canvas.pixel(320, 480 - 30)), 0xFFFFFFu);
    EXPECT_EQ(rgb(canvas.pixel(320, 480 + 30)), 0x00FF00u);
    EXPECT_EQ(rgb(canvas.pixel(320 - 80, 480 - 20)), 0xFFFFFFu);
    EXPECT_EQ(rgb(canvas.pixel(320 - 100, 480 - 20)), 0x202020u);
    EXPECT_EQ(rgb(canvas.pixel(320 - 91, 480 - 20)), 0x202020u);  // the edge at 90 pixels has not moved
    EXPECT_EQ(rgb(canvas.pixel(320 - 88, 480 - 20)), 0xFFFFFFu);
    // Mirrored sideways: green on the left.
    card->setRotation(0);
    card->setScaleX(-1);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(320 - 30, 480)), 0x00FF00u);
    EXPECT_EQ(rgb(canvas.pixel(320 + 30, 480)), 0xFFFFFFu);
}

TEST_F(SoftwareCanvas, BrightnessAlphaAndGradientColours) {
    auto bg = std::make_shared<Quad>(320, 480);
    bg->setGradient(0x0000FF, 0xFF0000);
    stage->addChild(bg);
    stage->addChild(card);
    card->setFilter(Filter::makeBrightness(-0.3f));  // a pressed button
    auto veil = std::make_shared<Quad>(100, 100, 0x000000);
    veil->setX(200);
    veil->setY(200);
    veil->setAlpha(0.5f);
    stage->addChild(veil);
    ASSERT_TRUE(canvas.render(*stage));

    EXPECT_NEAR(channelOf(canvas.pixel(10, 10), 16), 255 * 0.7, 3);  // white darkened by 0.3
    EXPECT_NEAR(channelOf(canvas.pixel(100, 10), 8), 255 * 0.7, 3);
    const uint32_t top = canvas.pixel(600, 1), bottom = canvas.pixel(600, 958), mid = canvas.pixel(600, 480);
    EXPECT_GT(channelOf(top, 0), 250);
    EXPECT_LT(channelOf(top, 16), 5);
    EXPECT_GT(channelOf(bottom, 16), 250);
    EXPECT_NEAR(channelOf(mid, 16), 128, 4);
    const uint32_t veiled = canvas.pixel(2 * 250, 2 * 250);  // gradient under half-transparent black
    const uint32_t plain = canvas.pixel(2 * 250, 2 * 320);
    EXPECT_NEAR(channelOf(veiled, 16), channelOf(canvas.pixel(2 * 190, 2 * 250), 16) / 2, 4);
    EXPECT_GT(channelOf(plain, 16), channelOf(veiled, 16));

    // A gray grid card: -0.15.
    card->setFilter(Filter::makeBrightness(-0.15f));
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_NEAR(channelOf(canvas.pixel(10, 10), 16), 255 * 0.85, 3);
}

TEST_F(SoftwareCanvas, UnchangedFramesAndHiddenObjectsDrawNothing) {
    stage->addChild(card);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_FALSE(canvas.render(*stage));  // nothing changed
    const int withCard = canvas.drawCalls();
    card->setVisible(false);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(canvas.drawCalls(), withCard - 1);
    card->setVisible(true);
    card->setAlpha(0);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(canvas.drawCalls(), withCard - 1);
    EXPECT_EQ(rgb(canvas.pixel(10, 10)), 0x202020u);
}

// A felt (an opaque picture stretched over the stage), and above it a group of a faded, shrunk card, a
// rounded half-transparent plate and an outlined label.
struct Table {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480, 0x202020);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Image> card;
    std::shared_ptr<TextField> label;

    explicit Table(bool cached) {
        auto src = SdlTextureSource::create(90, 130);
        SDL_Surface* s = src->surface();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    0xFF000000u |
                    static_cast<uint32_t>(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x40);
        auto felt = std::make_shared<Image>(std::make_shared<Texture>(src, 90.0f / 320.0f));
        felt->setHeight(480);
        stage->addChild(felt);
        card = std::make_shared<Image>(cardTexture());
        card->setScale(0.73f);
        card->setAlpha(0.6f);
        card->setX(40.3f);
        card->setY(70.6f);
        auto plate = std::make_shared<Quad>(80, 50, 0xFFFFFF);
        plate->setCornerRadius(6);
        plate->setAlpha(0.3f);
        plate->setX(150);
        plate->setY(200);
        label = std::make_shared<TextField>(0, 0, "Pass 3", "MiguMix1PB", 15, 0xFFFF00, true);
        label->setAutoSize(TextAutoSize::BothDirections);
        label->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 128));
        label->setX(160);
        label->setY(300);
        group->addChild(card);
        group->addChild(plate);
        group->addChild(label);
        group->setCacheAsLayer(cached);
        stage->addChild(group);
        // Cards with round corners, opaque inside, at 1:1 and shrunk.
        const auto rounded = roundCard();
        for (const float scale : {1.0f, 0.55f}) {
            auto c = std::make_shared<Image>(rounded);
            c->setScale(scale);
            c->setX(scale == 1.0f ? 200.0f : 230.5f);
            c->setY(scale == 1.0f ? 10.0f : 380.2f);
            stage->addChild(c);
        }
    }
    // 120 x 180 pixels at 2 a unit, white with a red middle, corners of radius 12 cut with a soft edge.
    static std::shared_ptr<Texture> roundCard() {
        auto src = SdlTextureSource::create(120, 180);
        SDL_Surface* s = src->surface();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const float cx = std::clamp(x + 0.5f, 12.0f, 108.0f),
                            cy = std::clamp(y + 0.5f, 12.0f, 168.0f);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const auto a = static_cast<uint32_t>(std::clamp(12.5f - d, 0.0f, 1.0f) * 255.0f);
                const uint32_t rgb = std::abs(y - 90) < 30 ? 0xE02020u : 0xFFFFFFu;
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    a << 24 | rgb;
            }
        return std::make_shared<Texture>(src, 2.0f);
    }
};

// The largest difference of any channel between two pictures of one size. A layer's picture blends to
// within two levels of what its content gives drawn directly (rounding); the prepared copies are exact.
int largestDifference(const Picture& a, const Picture& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.bytes().size(); ++i)
        most = std::max(most, std::abs(a.bytes()[i] - b.bytes()[i]));
    return most;
}

TEST(SoftwareCanvasCaches, LayersAndPreparedCopiesGiveThePixelsOfADirectDraw) {
    OffscreenCanvas direct{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    OffscreenCanvas cached{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    ASSERT_TRUE(direct.ok() && cached.ok());
    Table plain(false), layered(true);
    const auto directPicture = [&] {
        OffscreenCanvas fresh{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};  // nothing kept from before
        fresh.render(*plain.stage, true);
        return fresh.picture();
    };
    // Frames after the first draw the felt and the card from copies scaled once, and the group from its
    // picture: one copy where the direct draw makes several.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(cached.render(*layered.stage, true));
    EXPECT_LE(largestDifference(directPicture(), cached.picture()), 2);
    direct.render(*plain.stage, true);
    EXPECT_LT(cached.drawCalls(), direct.drawCalls());

    // A change under the layer shows at once.
    for (Table* t : {&plain, &layered}) {
        t->card->setX(90);
        t->label->setText("Pass 2");
    }
    ASSERT_TRUE(cached.render(*layered.stage));
    EXPECT_LE(largestDifference(directPicture(), cached.picture()), 2);
    // So does a move of the layer itself, and a parent's fading (the group then drawn child by child).
    for (Table* t : {&plain, &layered}) {
        t->group->setX(-30.5f);
        t->group->setY(12);
    }
    ASSERT_TRUE(cached.render(*layered.stage));
    EXPECT_LE(largestDifference(directPicture(), cached.picture()), 2);
    for (Table* t : {&plain, &layered})
        t->group->setAlpha(0.5f);
    ASSERT_TRUE(cached.render(*layered.stage));
    ASSERT_TRUE(cached.render(*layered.stage, true));
    EXPECT_EQ(largestDifference(directPicture(), cached.picture()), 0);
}

TEST_F(SoftwareCanvas, ClipRectanglesNestAndAnEmptyOneDrawsNothing) {
    // A white 100 x 100 square inside two clips: 0..60 across and 40..200 down leave 40..60 x 40..100.
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto square = std::make_shared<Quad>(100, 100, 0xFFFFFF);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(square);
    outer->setClipRect(Rectangle{0, 0, 60, 480});
    inner->setX(40);
    inner->setY(40);
    inner->setClipRect(Rectangle{-40, 0, 320, 160});
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(2 * 50, 2 * 70)), 0xFFFFFFu);
    EXPECT_EQ(rgb(canvas.pixel(2 * 70, 2 * 70)), 0x202020u) << "outside the outer clip";
    EXPECT_EQ(rgb(canvas.pixel(2 * 50, 2 * 30)), 0x202020u) << "above the square";
    // An inner clip beside the outer one leaves no pixel: SDL must not take it for "no clip".
    inner->setClipRect(Rectangle{30, 0, 20, 100});
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(2 * 75, 2 * 70)), 0x202020u);
    EXPECT_EQ(rgb(canvas.pixel(2 * 50, 2 * 70)), 0x202020u);
    // Clips do not leak into what is drawn after them.
    auto after = std::make_shared<Quad>(20, 20, 0x00FF00);
    after->setX(200);
    stage->addChild(after);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(rgb(canvas.pixel(2 * 210, 2 * 10)), 0x00FF00u);
}

TEST_F(SoftwareCanvas, GlowSurroundsTheShapeAndBakesOnce) {
    auto seat = std::make_shared<Sprite>();
    seat->addChild(card);
    stage->addChild(seat);
    card->setX(100);
    card->setY(100);
    seat->setFilter(Filter::makeGlow(0xFFFF00, 1.0f, 8, 8, 4));
    ASSERT_TRUE(canvas.render(*stage));
    // Just outside the card's left edge the yellow glow shows over the background.
    const uint32_t edge = canvas.pixel(2 * 100 - 3, 2 * 130);
    EXPECT_GT(channelOf(edge, 16), 0x60);
    EXPECT_LT(channelOf(edge, 0), channelOf(edge, 8));
    EXPECT_EQ(rgb(canvas.pixel(2 * 100 - 30, 2 * 130)), 0x202020u);  // far away: nothing
    EXPECT_EQ(rgb(canvas.pixel(2 * 100 + 10, 2 * 130)), 0xFFFFFFu);  // the card itself on top
    const std::size_t baked = canvas.bakedCount();
    seat->setX(20);
    ASSERT_TRUE(canvas.render(*stage));
    EXPECT_EQ(canvas.bakedCount(), baked);
}

TEST_F(SoftwareCanvas, ScreenshotCoversTheStageWidthDownToTheObjectsBottom) {
    stage->addChild(card);
    card->setX(10);
    card->setY(20);
    std::string error;
    auto shot = canvas.screenshot(*stage, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 960);
    EXPECT_EQ(shot->pixel(2 * 10 + 4, 2 * 20 + 4), 0xFFFFFFFFu);
    EXPECT_EQ(shot->pixel(4, 4), 0xFF202020u);

    // An object alone: transparent around it, as tall as its bottom edge in its own space.
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    holder->addChild(card);
    auto one = canvas.screenshot(*holder, error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->height(), 2 * (20 + 90));
    EXPECT_EQ(one->pixel(2, 2) >> 24, 0u);
    EXPECT_EQ(one->pixel(2 * 10 + 100, 2 * 20 + 4), 0xFF00FF00u);

    const std::string path = std::string(TALVANE_BINARY_DIR) + "/screenshot-test.png";
    ASSERT_TRUE(PictureFile::savePng(*one, path, error)) << error;
    auto back = PictureFile::load(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixel(2 * 10 + 100, 2 * 20 + 4), 0xFF00FF00u);
    std::remove(path.c_str());
    EXPECT_FALSE(PictureFile::savePng(Picture(), path, error));
}

}  // namespace
}  // namespace talvane
