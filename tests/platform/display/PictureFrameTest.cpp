// Pixels the renderers derive from stage units: clip rectangles, and the size, background and placement of
// an off-screen picture of an object.
#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "platform/display/PictureFrame.hpp"
#include "platform/display/PixelRect.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {
namespace {

TEST(PixelRect, StageRectanglesRoundTheirEdgesAndOverlapsNest) {
    // Edges are rounded, not the size: 10.3 .. 20.6 units at 2 pixels a unit is 21 .. 41 from the origin.
    EXPECT_EQ(PixelRect::ofStageRect(Rectangle{10.3f, 5, 10.3f, 2.2f}, 100, 50, 2.0f),
              (PixelRect{121, 60, 20, 4}));
    EXPECT_EQ(PixelRect::ofStageRect(Rectangle{0, 0, -5, 3}, 0, 0, 1.0f).width, 0) << "never negative";

    const PixelRect outer{0, 0, 100, 100};
    EXPECT_EQ(outer.intersection(PixelRect{50, 80, 100, 100}), (PixelRect{50, 80, 50, 20}));
    EXPECT_EQ((PixelRect{50, 80, 100, 100}).intersection(outer), (PixelRect{50, 80, 50, 20}));
    const PixelRect apart = outer.intersection(PixelRect{150, 10, 20, 20});
    EXPECT_TRUE(apart.empty());
    EXPECT_EQ(apart.height, 20);
    EXPECT_FALSE(outer.empty());
}

TEST(PictureFrame, CoversTheStageWidthDownToTheObjectsBottom) {
    // The stage: the whole app area on its own colour.
    auto stage = std::make_shared<Stage>(320, 480, 0x202020);
    std::string error;
    const auto whole = PictureFrame::of(*stage, 2.0f, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->width, 640);
    EXPECT_EQ(whole->height, 960);
    EXPECT_TRUE(whole->opaque);
    EXPECT_EQ(whole->background, 0x202020u);

    auto holder = std::make_shared<Sprite>();
    auto card = std::make_shared<Quad>(60, 90);
    card->setX(10);
    card->setY(20);
    holder->addChild(card);
    stage->addChild(holder);
    holder->setY(100);  // the frame is measured in the object's own space
    const auto frame = PictureFrame::of(*holder, 1.5f, error);
    ASSERT_TRUE(frame) << error;
    EXPECT_EQ(frame->width, 480);
    EXPECT_EQ(frame->height, 165);  // (20 + 90) x 1.5
    EXPECT_FALSE(frame->opaque);
    EXPECT_EQ(frame->background, 0u);

    // Off the stage the width is the object's right edge.
    auto loose = std::make_shared<Quad>(30, 40);
    const auto alone = PictureFrame::of(*loose, 2.0f, error);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->width, 60);
    EXPECT_EQ(alone->height, 80);

    error.clear();
    EXPECT_FALSE(PictureFrame::of(*std::make_shared<Sprite>(), 2.0f, error));
    EXPECT_FALSE(error.empty());
}

TEST(PictureFrame, DrawsTheObjectWhereItsParentsPlaceIt) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto holder = std::make_shared<Sprite>();
    auto card = std::make_shared<Quad>(60, 90);
    holder->setX(40);
    holder->setScaleX(2);
    card->setX(5);
    holder->addChild(card);
    stage->addChild(holder);
    test::RecordingRenderer renderer;
    PictureFrame::drawAsPlaced(*card, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.calls[0].m.tx, 40 + 2 * 5);
    EXPECT_FLOAT_EQ(renderer.calls[0].m.a, 2);
}

}  // namespace
}  // namespace talvane
