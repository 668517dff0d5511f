// Timelines: placement, waits, calls in time order (also during jumps and in nested timelines), play, pause,
// time scale, rewinds, automatic removal and the lifetime of top-level timelines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {
namespace {

// Exercises timelines by moving the shared juggler in fixed steps or by jumping the playhead
// directly, then comparing playhead times, child counts and a log of calls. Callbacks made by
// note() append to that log, so its order shows the order in which calls and hooks ran. The
// juggler outlives each test, which is why it is cleared on both sides. Timelines not handed to
// the juggler with add() stay alive only through the pointers a test holds.
class TimelineTest : public ::testing::Test {
  protected:
    void SetUp() override { Juggler::shared().clear(); }
    void TearDown() override { Juggler::shared().clear(); }
    static void advance(double seconds, double dt = 1.0 / 30.0) {
        // The last step is cut to what is left: 0.25 s is seven steps of 1/30 s and a half step.
        // The 1e-12 limit keeps rounding residue from adding another tiny frame.
        for (double left = seconds; left > 1e-12; left -= dt)
            Juggler::shared().advance(std::min(dt, left));
    }
    std::function<void()> note(const std::string& what) {
        // The closure owns a copy of the text but points at the fixture, so it must not run after
        // the test ends.
        return [this, what] { log.push_back(what); };
    }
    std::vector<std::string> log;
};

TEST_F(TimelineTest, PlacementGivesEachItemItsDelayPlusDuration) {
    struct Case {
        const char* what;
        std::function<void(Timeline&)> build;
        double duration;
    };
    const std::vector<Case> cases = {
        {"a wait of 0.01 after 0.2", [](Timeline& t) { t.appendWait(0.01, 0.2); }, 0.21},
        {"appends run one after the other",
         [](Timeline& t) {
             t.appendWait(0.4);
             t.appendWait(0.4);
             // The duration comes first, then the delay, and both add to the length: 0.4 + 0.4 +
             // 0.01 + 0.01 = 0.82.
             t.appendWait(0.01, 0.01);
         },
         0.82},
        {"inserts run in parallel from 0",
         [](Timeline& t) {
             t.appendWait(0.3);
             // Ends at 0.05 + 0.1 = 0.15, inside the 0.3 s wait; the next insert ends at 0.5 and
             // sets the length.
             t.insert(Tween::wait(0.1, 0.05));
             t.insert(Tween::wait(0.5));
         },
         0.5},
        {"append lands after the longest insert",
         [](Timeline& t) {
             t.insert(Tween::wait(0.5));
             t.appendWait(0.1);
         },
         0.6},
        {"nested timelines count their own length, scaled",
         [](Timeline& t) {
             auto inner = std::make_shared<Timeline>();
             inner->appendWait(0.4);
             // At double speed the inner 0.4 s takes 0.2 s of the parent, giving 0.02 + 0.2 =
             // 0.22.
             inner->setTimeScale(2.0);
             t.appendWait(0.02);
             t.append(inner);
         },
         0.22},
        {"calls take no time", [](Timeline& t) { t.appendCall([] {}, 0.0); }, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = std::make_shared<Timeline>(TimelineOptions{.paused = true});
        c.build(*t);
        EXPECT_NEAR(t->totalDuration(), c.duration, 1e-12);
    }
}

TEST_F(TimelineTest, ANewTimelinePlaysAtOnceUnlessPaused) {
    auto playing = std::make_shared<Timeline>();
    auto held = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    playing->appendWait(1.0);
    held->appendWait(1.0);
    advance(0.5);
    EXPECT_NEAR(playing->time(), 0.5, 1e-9);
    EXPECT_EQ(held->time(), 0.0);
    // Time spent paused is not caught up: after 0.25 s more the playhead stands at 0.25, not 0.75.
    held->play();
    advance(0.25);
    EXPECT_NEAR(held->time(), 0.25, 1e-9);
}

TEST_F(TimelineTest, AJumpToTheEndRunsEveryCallAndHookInTimeOrderAcrossNesting) {
    auto root = std::make_shared<Timeline>(TimelineOptions{.paused = true, .onComplete = note("root done")});
    auto slow = std::make_shared<Timeline>(TimelineOptions{.onComplete = note("slow done")});
    slow->appendCall(note("slow 0"));
    slow->appendWait(0.9);
    slow->appendCall(note("slow 0.9"));
    slow->appendWait(0.1);
    root->insert(slow);
    root->insertCall(note("root 0.5"), 0.5);
    // The delay counts from the insert position 0, so the tween runs from 0.1 to 0.3 and completes
    // before the call at 0.5, although it is inserted last.
    auto fast = Tween::create(0.2, {.delay = 0.1, .onComplete = note("fast 0.3")});
    root->insert(fast);
    root->progress(1.0);
    // Both timelines end at 1.0; the child's completion hook comes before its parent's.
    const std::vector<std::string> expected = {"slow 0",   "fast 0.3",  "root 0.5",
                                               "slow 0.9", "slow done", "root done"};
    EXPECT_EQ(log, expected);
    log.clear();
    root->progress(1.0);
    EXPECT_TRUE(log.empty()) << "nothing runs twice";
}

TEST_F(TimelineTest, OneLongFrameAlsoRunsCallsInTimeOrder) {
    auto a = std::make_shared<Timeline>();
    a->appendCall(note("a 0.2"), 0.2);
    auto b = std::make_shared<Timeline>();
    b->appendCall(note("b 0.1"), 0.1);
    // Both calls fall due inside one frame. Running each timeline to the end of the frame in turn
    // would log "a" first, so the juggler has to order calls across timelines.
    Juggler::shared().advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b 0.1", "a 0.2"}));
}

TEST_F(TimelineTest, TimeScaleTwoHalvesEveryStepInNestedTimelinesToo) {
    auto outer = std::make_shared<Timeline>();
    auto inner = std::make_shared<Timeline>();
    inner->appendWait(0.4);
    inner->appendCall(note("inner end"));
    outer->appendWait(0.001);
    outer->append(inner);
    outer->appendCall(note("outer end"));
    outer->setTimeScale(2.0);
    // Unscaled, both calls lie at 0.001 + 0.4 = 0.401 s, which double speed reaches after 0.2005
    // s. This step gets to 0.400, just short of them; the next one gets to 0.4012.
    Juggler::shared().advance(0.2);
    EXPECT_TRUE(log.empty());
    Juggler::shared().advance(0.0006);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(TimelineTest, ChangingTheScaleMidwayKeepsThePlayheadInPlace) {
    auto t = std::make_shared<Timeline>();
    t->appendWait(1.0);
    advance(0.4);
    // Multiplying all elapsed time by the new scale would throw the playhead to 0.8. Only later
    // time may run faster: 0.4 + 0.1 * 2 = 0.6.
    t->setTimeScale(2.0);
    EXPECT_NEAR(t->time(), 0.4, 1e-9);
    Juggler::shared().advance(0.1);
    EXPECT_NEAR(t->time(), 0.6, 1e-9);
}

TEST_F(TimelineTest, PauseHoldsNestedContentAndResumePlaysOnFromThere) {
    float x = 0;
    auto outer = std::make_shared<Timeline>();
    auto inner = std::make_shared<Timeline>();
    auto move = Tween::create(1.0);
    // The target is a getter and setter pair, so any variable can be tweened without a display
    // object.
    move->to({[&] { return double(x); }, [&](double v) { x = float(v); }}, 10);
    inner->append(move);
    outer->append(inner);
    advance(0.3);
    outer->pause();
    const float held = x;
    advance(1.0);
    EXPECT_FLOAT_EQ(x, held);
    outer->resume();
    advance(0.2);
    // 0.3 s before the pause and 0.2 s after it make half of the 1 s move; the second spent paused
    // adds nothing.
    EXPECT_NEAR(x, 5.0, 1e-4);
    inner->pause();  // a paused child holds while its parent plays on
    advance(0.2);
    EXPECT_NEAR(x, 5.0, 1e-4);
}

TEST_F(TimelineTest, PlayFromSkipsWhatLiesBeforeAndPlayFromZeroRunsItAgain) {
    auto t = std::make_shared<Timeline>(TimelineOptions{.paused = true, .onStart = note("start")});
    t->appendCall(note("at 0"));
    t->appendWait(0.5);
    t->appendCall(note("at 0.5"));
    t->appendWait(0.5);
    t->appendCall(note("at 1"));
    // Moves the playhead without running the start hook or the calls at 0 and 0.5, so only the
    // call at 1 is left to reach.
    t->play(0.6);
    advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"at 1"}));
    log.clear();
    t->play(0.0);
    advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0", "at 0.5", "at 1"}));
}

TEST_F(TimelineTest, SeekingBackRestoresTweensAndRearmsLaterCalls) {
    float x = 0;
    auto t = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    auto move = Tween::create(1.0);
    move->to({[&] { return double(x); }, [&](double v) { x = float(v); }}, 10);
    t->append(move);
    t->insertCall(note("0.8"), 0.8);
    // Unlike play() with a position, a seek runs the calls it passes, here the one at 0.8.
    t->seek(0.9);
    EXPECT_EQ(log.size(), 1u);
    // Going back does not run the call again but arms it, so the next seek past 0.8 logs a second
    // entry.
    t->seek(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    t->seek(1.0);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(TimelineTest, AutoRemovalDropsFinishedChildrenAndTheEndFollowsThem) {
    auto t = std::make_shared<Timeline>(TimelineOptions{.autoRemoveChildren = true});
    t->appendWait(0.42);
    t->insert(Tween::wait(0.2));
    // The inserted wait ended at 0.2 and is gone; the one ending at 0.42 still counts.
    advance(0.3);
    EXPECT_EQ(t->numChildren(), 1u);
    advance(0.3);
    EXPECT_EQ(t->numChildren(), 0u);
    EXPECT_TRUE(t->isComplete());
    // With nothing left the timeline stands at 0 again: new content is placed from 0 and plays when started.
    EXPECT_EQ(t->totalDuration(), 0.0);
    t->appendWait(0.31);
    // 0.31 rather than 0.42 + 0.31: the removed children leave no length behind.
    EXPECT_DOUBLE_EQ(t->totalDuration(), 0.31);
    t->play(0.0);
    advance(0.2);
    EXPECT_NEAR(t->time(), 0.2, 1e-9);
}

TEST_F(TimelineTest, CallsMayReshapeTheTimelineThatRunsThem) {
    auto t = std::make_shared<Timeline>(TimelineOptions{.autoRemoveChildren = true});
    // The timeline owns this callback, so capturing a shared pointer in it would form a cycle that
    // keeps the timeline alive.
    std::weak_ptr<Timeline> weak = t;
    t->appendWait(0.1);
    t->appendCall([&, weak] {
        auto self = weak.lock();
        log.push_back("jump");
        // Runs the remaining call before returning, which is why "dropped" is logged although
        // clear() follows.
        self->progress(1.0);  // re-entrant jump
        self->clear();        // empties itself while it renders
        // Placed from 0 in the emptied timeline; play(0.0) then lets it fire at 0.05 within the
        // frames still to come.
        self->appendCall(note("after clear"), 0.05);
        self->play(0.0);
    });
    t->appendCall(note("dropped"));
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "dropped", "after clear"}));
}

TEST_F(TimelineTest, PlacingRefusesCyclesAndMovesAChildFromItsOldParent) {
    auto a = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    auto b = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    EXPECT_TRUE(a->append(b));
    // Since b already sits inside a, this would make each the ancestor of the other.
    EXPECT_FALSE(b->append(a));
    EXPECT_FALSE(a->append(a));
    EXPECT_FALSE(a->append(nullptr));
    auto c = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    // A child has one parent at a time, so a successful append here also takes b out of a.
    EXPECT_TRUE(c->append(b));
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(b->parent(), c.get());
}

TEST_F(TimelineTest, TheJugglerHoldsOnlyWhatItWasGiven) {
    {
        auto dropped = std::make_shared<Timeline>();
        dropped->appendCall(note("dropped"), 0.1);
        auto given = std::make_shared<Timeline>();
        given->appendCall(note("given"), 0.1);
        // The juggler now shares ownership, so this timeline outlives the block, while the other
        // one dies with its local pointer before 0.1 s.
        Juggler::shared().add(given);
    }
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"given"}));
    EXPECT_EQ(Juggler::shared().size(), 0u) << "finished top-level timelines leave the juggler";
}

TEST_F(TimelineTest, KillStopsAtOnceAndAnEmptyTimelineCompletesOnItsFirstFrame) {
    auto t = std::make_shared<Timeline>();
    t->appendCall(note("never"), 0.2);
    advance(0.1);
    t->kill();
    advance(0.5);
    EXPECT_TRUE(log.empty());
    auto empty =
        std::make_shared<Timeline>(TimelineOptions{.paused = true, .onComplete = note("empty done")});
    // play() only starts the timeline. Even with zero length, completion waits for the next
    // juggler frame, so the hook does not run inside this call.
    empty->play();
    EXPECT_TRUE(log.empty());
    advance(1.0 / 30.0);
    EXPECT_EQ(log, (std::vector<std::string>{"empty done"}));
}

}  // namespace
}  // namespace talvane
