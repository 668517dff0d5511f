// Child management, stage events and the redraw flag.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Fakes.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {
namespace {

// Exercises the object tree from three sides: who is whose child, when the stage tells objects or
// itself about a change, and what a render pass sends to the renderer. Parents share ownership of
// their children, while the tests keep their own pointers to see what survives. Redraw checks
// clear the flag first and make one kind of change at a time, so a raised flag can be traced to
// that change. Rendering is judged from the recorded calls, whose order is the painting order.
TEST(DisplayTree, AddingMovesBetweenParentsAndRefusesCycles) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(1, 1);
    a->addChild(q);
    // There is no explicit removal: adding to b must also take the quad out of a, or it would be
    // listed under two parents.
    b->addChild(q);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(q->parent(), b.get());

    a->addChild(b);
    EXPECT_EQ(b->addChild(a), nullptr);  // a is b's parent
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(b->addChild(nullptr), nullptr);
    // The quad is a grandchild here (a holds b, b holds q), so the search goes below direct
    // children.
    EXPECT_TRUE(a->contains(q.get()));

    auto r = std::make_shared<Quad>(1, 1);
    auto s = std::make_shared<Quad>(1, 1);
    b->addChildAt(r, 0);
    // The children are now r, q, s, so the index asked for, 99, becomes 2.
    b->addChildAt(s, 99);  // clamped to the end
    EXPECT_EQ(b->getChildIndex(r.get()), 0);
    EXPECT_EQ(b->getChildIndex(s.get()), 2);
    // The child is taken out before it is put back, giving q, s, r. Its index is therefore 2, and
    // the count stays at three.
    b->addChild(r);  // already here: moves on top
    EXPECT_EQ(b->getChildIndex(r.get()), 2);
    // A negative index is clamped to 0 and still counts as success; failure is kept for objects
    // that are not children, as with a below.
    EXPECT_TRUE(b->setChildIndex(r.get(), -5));
    EXPECT_EQ(b->getChildAt(0), r);
    EXPECT_FALSE(b->setChildIndex(a.get(), 0));
    EXPECT_EQ(b->getChildAt(7), nullptr);
    r->setName("r");
    EXPECT_EQ(b->getChildByName("r"), r);
}

TEST(DisplayTree, ChildOutlivesItsParentAndStageEventsFollowAttachment) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto q = std::make_shared<Quad>(1, 1);
    std::vector<std::string> log;
    q->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("on"); });
    q->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("off"); });
    {
        auto holder = std::make_shared<Sprite>();
        holder->addChild(q);
        // Joining a parent that is itself off the stage must not send the event.
        EXPECT_TRUE(log.empty());
        stage->addChild(holder);  // the whole subtree joins the stage
        holder->removeFromParent();
    }
    // One event each way, though the quad's own parent never changed while the holder came and
    // went.
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(q->parent(), nullptr);  // the dead holder let go
    EXPECT_EQ(q->stage(), nullptr);
}

TEST(DisplayTree, OnlyVisibleChangesOnTheStageRaiseTheRedrawFlag) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto layer = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10);
    stage->addChild(layer);
    layer->addChild(q);
    // Adding objects raises the flag, so it is lowered here to give the checks below a clean
    // start.
    stage->clearNeedsRedraw();

    q->setX(0);  // same value
    q->setAlpha(1);
    EXPECT_FALSE(stage->needsRedraw());
    q->setX(5);
    EXPECT_TRUE(stage->needsRedraw());

    stage->clearNeedsRedraw();
    // Hiding is itself a visible change, so the flag must rise even though the layer is hidden
    // afterwards.
    layer->setVisible(false);
    EXPECT_TRUE(stage->needsRedraw());
    stage->clearNeedsRedraw();
    q->setRotation(1);  // under a hidden parent: nothing to see
    q->setColor(0xFF0000);
    EXPECT_FALSE(stage->needsRedraw());
    // Showing the layer must raise the flag, since the changes made while it was hidden did not
    // and would otherwise stay off the screen.
    layer->setVisible(true);
    EXPECT_TRUE(stage->needsRedraw());

    // Changes off the stage do not matter until the object is added.
    stage->clearNeedsRedraw();
    auto loose = std::make_shared<Quad>(1, 1);
    loose->setY(3);
    EXPECT_FALSE(stage->needsRedraw());
    stage->addChild(loose);
    EXPECT_TRUE(stage->needsRedraw());
}

TEST(DisplayTree, TreeStampsMoveWithAnyChangeBelowEvenWhenHidden) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto layer = std::make_shared<Sprite>();
    auto hidden = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10);
    auto other = std::make_shared<Quad>(10, 10);
    stage->addChild(layer);
    stage->addChild(other);
    layer->addChild(hidden);
    hidden->addChild(q);
    hidden->setVisible(false);

    uint64_t before = layer->treeStamp();
    q->setX(0);  // no change
    EXPECT_EQ(layer->treeStamp(), before);
    q->setX(4);  // hidden now, shown later: a picture of the layer must not outlive it
    EXPECT_GT(layer->treeStamp(), before);
    before = layer->treeStamp();
    other->setColor(0xFF0000);  // another branch
    EXPECT_EQ(layer->treeStamp(), before);
    EXPECT_GT(stage->treeStamp(), before);
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { hidden->setVisible(true); }, [&] { hidden->removeChild(q.get()); },
             [&] { hidden->addChild(q); }, [&] { layer->setX(3); }, [&] { q->setAlpha(0.5f); }}) {
        before = layer->treeStamp();
        change();
        EXPECT_GT(layer->treeStamp(), before);
    }
}

TEST(DisplayTree, RenderingSkipsInvisibleAndTransparentObjectsAndPassesStateDown) {
    auto stage = std::make_shared<Stage>(320, 480);
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    auto a = std::make_shared<Image>(test::fakeTexture(10, 10));
    auto hidden = std::make_shared<Quad>(10, 10);
    auto clear = std::make_shared<Quad>(10, 10);
    auto gradient = std::make_shared<Quad>(10, 10);
    layer->addChild(a);
    layer->addChild(hidden);
    layer->addChild(clear);
    layer->addChild(gradient);
    hidden->setVisible(false);
    clear->setAlpha(0);
    gradient->setGradient(0x00EEEE, 0x00AAAA);
    layer->setAlpha(0.5f);
    layer->setFilter(Filter::makeBrightness(-0.3f));
    a->setFilter(Filter::makeGlow(0xFFFFFF, 0.9f, 2, 2, 2));
    a->setAlpha(0.5f);

    test::RecordingRenderer r;
    stage->renderInParent(r, Matrix::identity(), RenderState{});
    // The image yields two calls and the gradient one; the hidden and the fully transparent quad
    // yield none.
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].kind, "halo");  // the glow goes behind the image
    EXPECT_EQ(r.calls[1].kind, "texture");
    // Alpha multiplies down the tree: 0.5 of the layer times 0.5 of the image.
    EXPECT_FLOAT_EQ(r.calls[1].state.alpha, 0.25f);
    // A brightness of -0.3 arrives as a factor of 1 - 0.3 = 0.7. It comes from the layer and
    // applies although the image has a filter of its own.
    EXPECT_NEAR(r.calls[1].state.multiply, 0.7f, 1e-6f);
    EXPECT_EQ(r.calls[2].kind, "shape");  // gradients are shapes the renderer bakes

    // A glow on a container puts halos of all its images behind all of them.
    auto seat = std::make_shared<Sprite>();
    stage->addChild(seat);
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Image>(test::fakeTexture(10, 10));
        // Distinct offsets of 0, 5 and 10 make each image recognisable by its matrix.
        c->setX(5.0f * i);
        seat->addChild(c);
    }
    seat->setFilter(Filter::makeGlow(0xFFFFFF, 0.9f, 2, 2, 2));
    r.calls.clear();
    seat->renderInParent(r, Matrix::identity(), RenderState{});
    std::string kinds;
    for (auto& c : r.calls)
        kinds += c.kind[0];
    // Drawing halo and image in pairs would give "hththt", and a later halo would then cover an
    // earlier neighbour.
    EXPECT_EQ(kinds, "hhhttt");
    // The last call is the third image, at 5 * 2 = 10, so the images keep their child order after
    // the halos.
    EXPECT_FLOAT_EQ(r.calls[5].m.tx, 10.0f);
}

}  // namespace
}  // namespace talvane
