// Tweens and eases: start values captured at the first run, exact end values, eases, display adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {
namespace {

// The accessors a display object offers, as far as tweens use them.
struct Box {
    float mX = 0, mY = 0, mAlpha = 1, mRotation = 0;
    float x() const { return mX; }
    void setX(float v) { mX = v; }
    float y() const { return mY; }
    void setY(float v) { mY = v; }
    float alpha() const { return mAlpha; }
    void setAlpha(float v) { mAlpha = v; }
    float rotation() const { return mRotation; }
    void setRotation(float v) { mRotation = v; }
};

// Clears the shared juggler around each test, so no timeline from one test moves during another.
// Time advances by frames(), where n frames make n/30 s unless a test gives its own step.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Juggler::shared().clear(); }
    void TearDown() override { Juggler::shared().clear(); }
    static void frames(int n, double dt = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i)
            Juggler::shared().advance(dt);
    }
};

TEST_F(TweenTest, EasesMeetTheirEndpointsAndShapes) {
    struct Case {
        const char* name;
        EaseFunction ease;
        double atHalf;
    };
    const Case cases[] = {
        {"linear", &Ease::linear, 0.5},
        {"quadOut", &Ease::quadOut, 0.75},
        {"quartOut", &Ease::quartOut, 0.9375},
        {"elasticOut", &Ease::elasticOut,
         1.0 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * M_PI / 0.3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.ease(0.0), 0.0);
        // The elastic formula in the table would give about 1.0005 at 1, so meeting this tolerance
        // needs the end point handled apart from it.
        EXPECT_NEAR(c.ease(1.0), 1.0, 1e-12);
        EXPECT_NEAR(c.ease(0.5), c.atHalf, 1e-12);
        EXPECT_EQ(*Ease::byName(c.name), c.ease);
    }
    // By the same formula the value here is 1 + 2^-2 * 0.5 = 1.125.
    EXPECT_GT(Ease::elasticOut(0.2), 1.0) << "elastic overshoots";
    EXPECT_FALSE(Ease::byName("bounce"));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenFirstRuns) {
    auto box = std::make_shared<Box>();
    auto tl = std::make_shared<Timeline>();
    auto move = Tween::create(0.4, {.delay = 0.2, .ease = &Ease::quartOut});
    move->to(DisplayProperty::x(box), 100).to(DisplayProperty::alpha(box), 0);
    tl->append(move);
    box->mX = 40;  // set after building, before the tween runs: the flight starts here
    frames(3);     // 0.1 s: still in the delay
    EXPECT_FLOAT_EQ(box->mX, 40);
    // Nine frames less the 0.2 s delay leave 0.1 of 0.4 s, a progress of 0.25. quartOut gives 1 -
    // 0.75^4 = 0.6836, so x is about 81.
    frames(6);  // 0.3 s: 0.1 s into the move
    EXPECT_NEAR(box->mX, 40 + 60 * Ease::quartOut(0.25), 1e-3);
    frames(20);
    EXPECT_FLOAT_EQ(box->mX, 100) << "ends exactly on the target";
    EXPECT_FLOAT_EQ(box->mAlpha, 0);
    EXPECT_TRUE(move->isComplete());
}

TEST_F(TweenTest, FromToAndAReferencedObject) {
    // Passed by reference below, so it must outlive the tween; being declared first, it is
    // destroyed last.
    Box box;
    auto tl = std::make_shared<Timeline>();
    auto spin = Tween::create(1.0);
    spin->fromTo(DisplayProperty::rotation(box), 1.0, 3.0);
    tl->append(spin);
    // Must have no effect: fromTo() fixes the start at 1, so halfway to 3 is 2.
    box.mRotation = 9;
    tl->progress(0.5);
    EXPECT_FLOAT_EQ(box.mRotation, 2.0);
    tl->seek(0.0);
    EXPECT_FLOAT_EQ(box.mRotation, 1.0) << "a rewind shows the start value";
}

TEST_F(TweenTest, ATargetThatIsGoneIsLeftAlone) {
    auto box = std::make_shared<Box>();
    auto tl = std::make_shared<Timeline>();
    auto t = Tween::create(0.2);
    t->to(DisplayProperty::y(box), 10);
    tl->append(t);
    // Gives up the test's reference before the first frame. The tween must still run out its 0.2 s
    // and complete.
    box.reset();
    frames(10);
    EXPECT_TRUE(t->isComplete());
}

TEST_F(TweenTest, HooksRunOnceEachInOrder) {
    std::string log;
    auto tl = std::make_shared<Timeline>();
    tl->append(Tween::create(0.1, {.onStart = [&] { log += "s"; },
                                   .onUpdate = [&] { log += "u"; },
                                   .onComplete = [&] { log += "c"; }}));
    frames(10);
    EXPECT_EQ(log.front(), 's');
    EXPECT_EQ(log.back(), 'c');
    EXPECT_EQ(std::count(log.begin(), log.end(), 'c'), 1);
    // 0.1 s is three frames of 1/30 s, but rounding may call for a fourth, hence a lower bound.
    EXPECT_GE(std::count(log.begin(), log.end(), 'u'), 3);
}

}  // namespace
}  // namespace talvane
