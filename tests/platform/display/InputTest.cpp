// Hit testing, touch capture and bubbling, listener changes during dispatch, and key broadcast.
//
//   stage
//   ├── table (Sprite)            listens for touches
//   │   └── card (Quad 60x90 at 100,100)
//   └── popupLayer (Sprite)
//       └── button (Quad 100x30 at 110,120, over the card)
#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {
namespace {

// Drives a small stage through its public input calls and compares what listeners saw with an
// expected list. The fixture builds the tree drawn above, with the button overlapping the card so
// that stacking order decides who is hit. Raw touches go in through the stage, which picks a
// target on Began and sends later phases of the same id to it. Listeners append to one shared log,
// so its order shows both which objects were reached and in what sequence. Tests clear the log
// between steps to judge each step alone.
struct DisplayInput : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480);
    std::shared_ptr<Sprite> table = std::make_shared<Sprite>();
    std::shared_ptr<Quad> card = std::make_shared<Quad>(60, 90);
    std::shared_ptr<Sprite> popupLayer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 30);
    std::vector<std::string> log;

    void SetUp() override {
        stage->addChild(table);
        table->addChild(card);
        stage->addChild(popupLayer);
        popupLayer->addChild(button);
        card->setX(100);
        card->setY(100);
        button->setX(110);
        button->setY(120);
    }
    // Records "<who>:<phase>" for every touch event that reaches `who`.
    void record(DisplayObject& who, const std::string& label) {
        // The listener keeps a reference to `who`, not a share in it, so the object must still be
        // alive whenever the event runs.
        who.addEventListener(TouchEvent::TOUCH, [this, label, &who](Event& e) {
            const Touch* t = static_cast<TouchEvent&>(e).getTouch(&who);
            // A fatal assertion here only leaves the lambda; the test body goes on, but is marked
            // as failed.
            ASSERT_NE(t, nullptr);
            // Indexed by the enum value, so the names must stay in the order of TouchPhase: Began,
            // Moved, Ended.
            const char* phase[] = {"began", "moved", "ended"};
            log.push_back(label + ":" + phase[static_cast<int>(t->phase)]);
        });
    }
};

TEST_F(DisplayInput, HitTestFindsTopmostVisibleTouchableObject) {
    // (120, 130) lies in both the button (110..210 by 120..150) and the card (100..160 by
    // 100..190). The popup layer was added to the stage after the table, so the button is on top.
    EXPECT_EQ(stage->hitTestStage(120, 130), button.get());
    EXPECT_EQ(stage->hitTestStage(105, 105), card.get());
    EXPECT_EQ(stage->hitTestStage(5, 5), stage.get());  // nothing there: the stage itself

    // An untouchable parent hides its whole subtree from touches; what lies below is hit instead.
    popupLayer->setTouchable(false);
    EXPECT_EQ(stage->hitTestStage(120, 130), card.get());
    popupLayer->setTouchable(true);
    // Hiding only the button has the same effect as the untouchable layer: the layer has no area
    // of its own to catch the touch.
    button->setVisible(false);
    EXPECT_EQ(stage->hitTestStage(120, 130), card.get());
    table->setVisible(false);
    EXPECT_EQ(stage->hitTestStage(120, 130), stage.get());
}

TEST_F(DisplayInput, TouchStaysWithItsObjectAndBubblesToTheStage) {
    record(*card, "card");
    record(*table, "table");
    record(*stage, "stage");
    // The button listens too, so an entry from it would show that the moved touch had switched
    // target.
    record(*button, "button");
    stage->handleTouch(1, TouchPhase::Began, 105, 105);
    stage->handleTouch(1, TouchPhase::Moved, 120, 130);  // now over the button: still the card's touch
    stage->handleTouch(1, TouchPhase::Ended, 300, 400);
    // Each phase runs from the target up through its ancestors before the next phase starts,
    // giving three groups of three. The end at (300, 400) is far outside the card and still
    // reaches it.
    EXPECT_EQ(log, (std::vector<std::string>{"card:began", "table:began", "stage:began", "card:moved",
                                             "table:moved", "stage:moved", "card:ended", "table:ended",
                                             "stage:ended"}));
    log.clear();
    // After the end the touch is forgotten: a stray move is ignored.
    stage->handleTouch(1, TouchPhase::Moved, 105, 105);
    EXPECT_TRUE(log.empty());
}

TEST_F(DisplayInput, StopPropagationFinishesTheObjectStopImmediateEndsAtOnce) {
    card->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        log.push_back("card1");
        e.stopPropagation();
    });
    card->addEventListener(TouchEvent::TOUCH, [this](Event&) { log.push_back("card2"); });
    record(*table, "table");
    stage->handleTouch(1, TouchPhase::Began, 105, 105);
    // stopPropagation lets the card's remaining listeners run and only keeps the event from the
    // table.
    EXPECT_EQ(log, (std::vector<std::string>{"card1", "card2"}));

    log.clear();
    button->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        log.push_back("button1");
        e.stopImmediatePropagation();
    });
    button->addEventListener(TouchEvent::TOUCH, [this](Event&) { log.push_back("button2"); });
    record(*popupLayer, "layer");
    // Uses a new id because touch 1 was never ended and still belongs to the card.
    stage->handleTouch(2, TouchPhase::Began, 120, 130);
    // Neither the button's second listener nor the layer is reached: the immediate form cuts off
    // the current object's list as well as the bubbling.
    EXPECT_EQ(log, (std::vector<std::string>{"button1"}));
}

TEST_F(DisplayInput, ListenersMayChangeTheTreeAndListenersWhileDispatching) {
    // Declared ahead of the listener that uses it and captured by reference, because the real id
    // is known only after the second registration below.
    EventDispatcher::ListenerId second = 0;
    card->addEventListener(TouchEvent::TOUCH, [&](Event&) {
        log.push_back("first");
        // Removal takes effect within the running dispatch: the second listener was registered
        // when the event began, yet it is not called.
        card->removeEventListener(TouchEvent::TOUCH, second);
        card->removeFromParent();  // the bubbling path was fixed when the event started
    });
    second = card->addEventListener(TouchEvent::TOUCH, [&](Event&) { log.push_back("second"); });
    record(*table, "table");
    stage->handleTouch(1, TouchPhase::Began, 105, 105);
    // The table still hears the event although the card has left it by then.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "table:began"}));
    EXPECT_EQ(card->parent(), nullptr);
    // The card is off the stage; its touch still ends on it, without reaching the stage.
    log.clear();
    record(*stage, "stage");
    // The first listener runs again here and repeats its removals, so removing a listener that is
    // gone and detaching an object without a parent must both be harmless.
    stage->handleTouch(1, TouchPhase::Ended, 105, 105);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(DisplayInput, TouchOnAnObjectThatDiedIsDropped) {
    record(*stage, "stage");
    stage->handleTouch(1, TouchPhase::Began, 105, 105);
    card->removeFromParent();
    // The tree gave up its share on removal, so this drops the last one and destroys the card
    // while its touch is still down.
    card.reset();
    stage->handleTouch(1, TouchPhase::Ended, 105, 105);
    // Only the Began entry is there: the Ended phase is not redirected to the stage, even though
    // the stage has a listener.
    EXPECT_EQ(log, (std::vector<std::string>{"stage:began"}));
}

TEST_F(DisplayInput, KeysReachEveryListenerOnTheStageAndReportPreventDefault) {
    std::vector<int> codes;
    card->addEventListener(KeyboardEvent::KEY_DOWN,
                           [&](Event& e) { codes.push_back(static_cast<KeyboardEvent&>(e).keyCode()); });
    button->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        // The sign tells the two listeners apart, so one vector shows who was called and in which
        // order.
        codes.push_back(-static_cast<KeyboardEvent&>(e).keyCode());
        e.preventDefault();
    });
    // The result is true when some listener called preventDefault. No touch or focus is involved:
    // both objects are reached just by being on the stage.
    EXPECT_TRUE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
    EXPECT_EQ(codes, (std::vector<int>{KeyboardEvent::BACK, -KeyboardEvent::BACK}));
    button->removeFromParent();
    // The card still receives this key, but the only listener that prevented the default has left
    // the stage, so the result turns false.
    EXPECT_FALSE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, 'a'));
}

TEST_F(DisplayInput, HandCursorOverObjectsThatAskForIt) {
    popupLayer->setUseHandCursor(true);
    // The flag is set on the layer while the point hits the button, so the request counts for
    // descendants too.
    EXPECT_TRUE(stage->wantsHandCursor(120, 130));
    EXPECT_FALSE(stage->wantsHandCursor(105, 105));
    popupLayer->setTouchable(false);
    // With the layer untouchable the point hits the card, and neither it nor its ancestors ask for
    // the hand.
    EXPECT_FALSE(stage->wantsHandCursor(120, 130));
}

TEST_F(DisplayInput, AClipRectangleHidesChildrenFromTouchesOutsideItAndCutsTheBounds) {
    // The table shows only x 0..120: the card's right part (120..160) is cut away.
    table->setClipRect(Rectangle{0, 0, 120, 480});
    // The button would otherwise cover part of the card around the tested points and blur what the
    // clip does.
    popupLayer->setVisible(false);
    EXPECT_EQ(stage->hitTestStage(110, 150), card.get());
    EXPECT_EQ(stage->hitTestStage(140, 150), stage.get());
    // The card spans x 100..160 and the clip ends at 120, so 20 of its 60 units remain; the height
    // of 90 is uncut. The table sits at the origin, so its own space and the stage's agree.
    EXPECT_EQ(table->getBounds(stage.get()), (Rectangle{100, 100, 20, 90}));
    // An empty optional removes the clip, and the point refused above hits the card again.
    table->setClipRect(std::nullopt);
    EXPECT_EQ(stage->hitTestStage(140, 150), card.get());
}

TEST_F(DisplayInput, OneObjectClaimsATouchUntilItsEndedEventHasRun) {
    DisplayObject* claimantAtEnd = nullptr;
    card->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        const Touch* t = static_cast<TouchEvent&>(e).getTouch(card.get());
        if (t->phase == TouchPhase::Moved) {
            // The claimant need not be the touched object: the card is the target, but the table
            // takes the claim, and the card itself is then refused.
            EXPECT_TRUE(stage->claimTouch(t->id, table.get()));
            EXPECT_FALSE(stage->claimTouch(t->id, card.get())) << "a second claim is refused";
            EXPECT_TRUE(stage->claimTouch(t->id, table.get())) << "the holder may claim again";
        }
        // Read inside the listener because the claim is gone once handleTouch returns; the check
        // after the Ended call confirms that.
        if (t->phase == TouchPhase::Ended) claimantAtEnd = stage->touchClaimant(t->id);
    });
    popupLayer->setVisible(false);
    EXPECT_FALSE(stage->claimTouch(1, table.get())) << "no such touch";
    stage->handleTouch(1, TouchPhase::Began, 120, 150);
    // Being the target of a touch is not a claim; until someone asks, there is no claimant.
    EXPECT_EQ(stage->touchClaimant(1), nullptr);
    stage->handleTouch(1, TouchPhase::Moved, 120, 160);
    EXPECT_EQ(stage->touchClaimant(1), table.get());
    stage->handleTouch(1, TouchPhase::Ended, 120, 160);
    EXPECT_EQ(claimantAtEnd, table.get());
    EXPECT_EQ(stage->touchClaimant(1), nullptr);
    // A holder that dies gives the touch up.
    stage->handleTouch(2, TouchPhase::Began, 120, 150);
    {
        // This quad is never added to the stage, so a claim does not depend on being in the tree.
        auto holder = std::make_shared<Quad>(1, 1);
        EXPECT_TRUE(stage->claimTouch(2, holder.get()));
    }
    // The holder died at the end of the block above. The touch itself goes on, which is why the
    // card can claim it next.
    EXPECT_EQ(stage->touchClaimant(2), nullptr);
    EXPECT_TRUE(stage->claimTouch(2, card.get()));
}

}  // namespace
}  // namespace talvane
