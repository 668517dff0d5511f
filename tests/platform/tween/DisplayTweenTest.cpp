// Tweens drive display objects through their accessors: a card-like sprite flies, turns and fades.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {
namespace {

// Runs one tween over several sprite properties through the shared juggler and checks that each
// lands on its target. The timeline starts unpaused, so advancing the juggler is enough to move
// it, while the local pointer keeps it alive. The juggler is cleared before and after because
// other tests use the same instance.
TEST(DisplayTweenTest, ASpriteReachesEveryTarget) {
    Juggler::shared().clear();
    auto card = std::make_shared<Sprite>();
    card->setX(10);
    auto flight = std::make_shared<Timeline>();
    auto move = Tween::create(0.4, {.ease = &Ease::quartOut});
    move->to(DisplayProperty::x(card), 200)
        .to(DisplayProperty::y(card), 120)
        .to(DisplayProperty::rotation(card), 1.5)
        .to(DisplayProperty::scaleX(card), 0.7)
        .to(DisplayProperty::scaleY(card), 0.7)
        .to(DisplayProperty::pivotX(card), 5)
        .to(DisplayProperty::alpha(card), 0.25);
    flight->append(move);
    // 15 steps of 1/30 s make 0.5 s, past the 0.4 s duration, so the values must stop at their
    // targets.
    for (int i = 0; i < 15; ++i)
        Juggler::shared().advance(1.0 / 30.0);
    EXPECT_FLOAT_EQ(card->x(), 200);
    EXPECT_FLOAT_EQ(card->y(), 120);
    EXPECT_FLOAT_EQ(card->rotation(), 1.5f);
    EXPECT_FLOAT_EQ(card->scaleX(), 0.7f);
    EXPECT_FLOAT_EQ(card->scaleY(), 0.7f);
    EXPECT_FLOAT_EQ(card->pivotX(), 5);
    EXPECT_FLOAT_EQ(card->alpha(), 0.25f);
    Juggler::shared().clear();
}

}  // namespace
}  // namespace talvane
