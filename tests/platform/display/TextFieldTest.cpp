// Text field layout with a fixed-metric engine: auto-size, alignment in a fixed box, shrinking to fit, and
// making the text picture only when something changed.
#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {
namespace {

constexpr float P = TextField::PADDING;

struct TextLayout : ::testing::Test {
    test::FakeTextEngine engine;
};

TEST_F(TextLayout, AutoSizeFollowsTheTextInTheChosenDirections) {
    TextField both(10, 10, "abcd", "MiguMix1PB", 20);  // 4 chars: 40 x 25
    both.setAutoSize(TextAutoSize::BothDirections);
    EXPECT_FLOAT_EQ(both.width(), 40 + 2 * P);
    EXPECT_FLOAT_EQ(both.height(), 25 + 2 * P);
    both.setText("ab\nabcdef");  // two lines, widest 6
    EXPECT_FLOAT_EQ(both.width(), 60 + 2 * P);
    EXPECT_FLOAT_EQ(both.height(), 50 + 2 * P);

    TextField wide(100, 80, "パス:3回", "MiguMix1PR", 10);  // 5 characters, UTF-8 counted per character
    wide.setAutoSize(TextAutoSize::Horizontal);
    EXPECT_FLOAT_EQ(wide.width(), 25 + 2 * P);
    EXPECT_FLOAT_EQ(wide.height(), 80);

    // Leaving auto-size keeps the size it had.
    both.setAutoSize(TextAutoSize::None);
    both.setText("a");
    EXPECT_FLOAT_EQ(both.width(), 60 + 2 * P);
}

TEST_F(TextLayout, AlignsInsideAFixedBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float x, y;
    };
    // "ab" at size 10 is 10 x 12.5 inside a 100 x 40 box.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, P, P},
        {HAlign::Center, VAlign::Center, 45, 13.75f},
        {HAlign::Right, VAlign::Bottom, 100 - P - 10, 40 - P - 12.5f},
    };
    for (const auto& c : cases) {
        TextField f(100, 40, "ab", "MiguMix1PR", 10);
        f.setHAlign(c.h);
        f.setVAlign(c.v);
        EXPECT_FLOAT_EQ(f.textBounds().x, c.x);
        EXPECT_FLOAT_EQ(f.textBounds().y, c.y);
        EXPECT_FLOAT_EQ(f.width(), 100);
    }
}

TEST_F(TextLayout, AutoScaleShrinksTheFontUntilTheTextFits) {
    // A button label: 20 characters at 14 would be 140 wide; the box leaves 96.
    TextField label(100, 30, "abcdefghijklmnopqrst", "MiguMix1PR", 14);
    label.setAutoScale(true);
    EXPECT_LE(label.textBounds().width, 100 - 2 * P);
    EXPECT_LT(label.effectiveFontSize(), 14.0f);
    EXPECT_GE(label.effectiveFontSize(), 9.0f);  // no more shrinking than needed (9.6 fits)
    EXPECT_FLOAT_EQ(label.fontSize(), 14.0f);

    label.setText("ok");  // fits again: full size
    EXPECT_FLOAT_EQ(label.effectiveFontSize(), 14.0f);

    // Without auto-scale the text keeps its size and overflows the box.
    TextField plain(100, 30, "abcdefghijklmnopqrst", "MiguMix1PR", 14);
    EXPECT_FLOAT_EQ(plain.effectiveFontSize(), 14.0f);
    EXPECT_FLOAT_EQ(plain.textBounds().width, 140.0f);
}

TEST_F(TextLayout, PictureIsMadeOncePerChangeAndAgainForANewDensity) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto f = std::make_shared<TextField>(100, 30, "スタート", "MiguMix1PB", 25, 0xFFFF00);
    stage->addChild(f);
    test::RecordingRenderer r;
    const auto frame = [&] { stage->renderInParent(r, Matrix::identity(), RenderState{}); };
    frame();
    frame();
    EXPECT_EQ(engine.rasterized, 1);
    f->setX(50);  // moving needs no new picture
    f->setAlpha(0.5f);
    frame();
    EXPECT_EQ(engine.rasterized, 1);
    f->setColor(0xFF0000);
    frame();
    EXPECT_EQ(engine.rasterized, 2);
    f->setFilter(Filter::makeGlow(0, 1, 2, 2, 128));
    frame();
    f->setFilter(Filter::makeGlow(0, 1, 2, 2, 128));  // the same outline again
    frame();
    EXPECT_EQ(engine.rasterized, 3);
    r.scale = 3.0f;  // the window got denser
    frame();
    EXPECT_EQ(engine.rasterized, 4);
    // The picture is drawn where the text lies, pulled out by its margin.
    ASSERT_FALSE(r.calls.empty());
    EXPECT_NEAR(r.calls.back().rect.x, f->textBounds().x - 1.0f / 3.0f, 1e-4f);

    f->setText("");
    frame();
    EXPECT_EQ(engine.rasterized, 4);  // nothing to draw for an empty text
}

TEST(TextLayoutNoEngine, HasNoSizeAndDrawsNothing) {
    TextField f(0, 0, "abc");
    f.setAutoSize(TextAutoSize::BothDirections);
    EXPECT_FLOAT_EQ(f.textBounds().width, 0.0f);
    test::RecordingRenderer r;
    f.render(r, Matrix::identity(), RenderState{});
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace talvane
