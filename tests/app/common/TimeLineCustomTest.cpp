// TimeLineCustom: the hold, reInit, forced completion and the chain of animation roots run on one shared
// timeline, as the table's animation sequencer uses them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {
namespace {

// The juggler is shared by the whole process, so a timeline left on it by one test would go on
// running in the next. Clearing it in TearDown also drops callbacks that point at this fixture
// before the fixture is destroyed.
class TimeLineCustomTest : public ::testing::Test {
  protected:
    void SetUp() override { Juggler::shared().clear(); }
    void TearDown() override { Juggler::shared().clear(); }
    // Steps the juggler in frames of at most dt and ends with the remainder, so the total is
    // exact: 0.43 becomes twelve frames of 1/30 and one of 0.03. The small limit keeps rounding
    // residue from adding an extra, nearly empty step.
    static void advance(double seconds, double dt = 1.0 / 30.0) {
        for (double left = seconds; left > 1e-12; left -= dt)
            Juggler::shared().advance(std::min(dt, left));
    }
    // Copies the text into the callback, because the caller's string is often a temporary that is
    // gone when the timeline calls back.
    std::function<void()> note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    // An animation root: a lead-in wait of 0.01 after 0.01, then its steps.
    std::shared_ptr<TimeLineCustom> root(const std::string& name) {
        auto r = std::make_shared<TimeLineCustom>(name);
        r->appendWait(0.01, 0.01);
        return r;
    }
    std::vector<std::string> log;
};

// A hold set by pauseT is stronger than startT, which is ignored until resumeT. A full second
// passes first, far more than the 0.2 queued, so a start that slipped through would be seen in the
// log.
TEST_F(TimeLineCustomTest, StartWhileHeldDoesNothingAndResumePlaysWhatWasAdded) {
    TimelineOptions paused{.paused = true};
    auto shared = std::make_shared<TimeLineCustom>("shared", paused);
    shared->pauseT();
    shared->appendWait(0.2);
    shared->appendCall(note("added while held"));
    shared->startT();
    advance(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(shared->paused());
    shared->resumeT();
    advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"added while held"}));
}

// What reInit does depends on whether the timeline has begun. Before the start it leaves the
// content alone; afterwards it runs what is still due, calls the completion hook and then removes
// content and hook together.
TEST_F(TimeLineCustomTest, ReInitKeepsQueuedContentButFinishesAndEmptiesStartedContent) {
    auto t = std::make_shared<TimeLineCustom>("t", TimelineOptions{.paused = true});
    t->appendCall(note("queued"), 0.1);
    t->reInit();
    EXPECT_EQ(t->numChildren(), 1u) << "content that has not begun stays";
    EXPECT_TRUE(log.empty());

    t->setOnComplete(note("complete hook"));
    t->startT();
    // Lies 0.5 after the call at 0.1, thus at 0.6. The 0.2 advanced below does not reach it, which
    // leaves it for reInit to run.
    t->appendCall(note("pending"), 0.5);
    advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"queued"}));
    t->reInit();
    EXPECT_EQ(log, (std::vector<std::string>{"queued", "pending", "complete hook"}));
    EXPECT_EQ(t->numChildren(), 0u);
    EXPECT_EQ(t->totalDuration(), 0.0);
    // The emptied timeline can be filled and started again; it runs past its end here without
    // calling the old hook.
    t->appendWait(0.1);
    t->startT();
    advance(0.5);
    EXPECT_EQ(log.size(), 3u) << "the completion hook went with reInit";
}

// The first callback lengthens the timeline from 0.1 to 0.3 while it is being completed. A single
// pass stops at the end known when it began, so time and duration differ afterwards; with all set,
// the passes repeat until nothing new is left.
TEST_F(TimeLineCustomTest, CallsAppendedDuringAForcedCompletionRunOnlyWithAll) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all" : "once");
        log.clear();
        auto t = std::make_shared<TimeLineCustom>("t", TimelineOptions{.paused = true});
        // The timeline owns its callbacks, so one holding a shared_ptr back to it would form a
        // cycle and neither would be freed.
        std::weak_ptr<TimeLineCustom> weak = t;
        t->appendWait(0.1);
        t->appendCall([this, weak] {
            log.push_back("first");
            auto self = weak.lock();
            self->appendWait(0.2);
            self->appendCall(note("appended"));
        });
        t->completeForce(all);
        EXPECT_EQ(log.size(), all ? 2u : 1u);
        EXPECT_EQ(t->totalTime() == t->totalDuration(), all);
    }
}

TEST_F(TimeLineCustomTest, RootsChainedFromCompletionHooksRunInOrderAndForceTogether) {
    // The shared timeline of the sequencer: each root's completion starts the next one on it.
    auto shared = std::make_shared<TimeLineCustom>("shared", TimelineOptions{.paused = true});
    std::weak_ptr<TimeLineCustom> weakShared = shared;
    // Starts animation i, whose completion hook calls this function for i + 1, until 3 ends the
    // chain. It refers to itself by reference, so the variable has to live as long as a hook can
    // still fire.
    std::function<void(int)> run = [&](int i) {
        if (i == 3) {
            log.push_back("list over");
            return;
        }
        auto r = root("anim" + std::to_string(i));
        r->appendWait(0.4);
        r->appendCall(note("anim" + std::to_string(i) + " landed"));
        // The index is captured by value because the parameter is gone by the time the hook fires.
        r->setOnComplete([&, i] { run(i + 1); });
        auto s = weakShared.lock();
        // From the second round on, this runs inside the completion of the root before. The
        // finished content has to go first, or the next root would be appended behind it.
        s->reInit();
        s->append(r);
        s->startT();
    };
    run(0);
    // Each root lasts 0.02 of lead-in plus 0.4, so 0.43 is just past the landing of anim0 at 0.42,
    // and anim1 has only begun.
    advance(0.43);
    EXPECT_EQ(log, (std::vector<std::string>{"anim0 landed"}));
    // Has to follow content that appears while it works: completing anim1 appends anim2, whose
    // completion in turn ends the list.
    shared->completeForce(true);
    EXPECT_EQ(log, (std::vector<std::string>{"anim0 landed", "anim1 landed", "anim2 landed", "list over"}));
}

// The wait lasts 0.001 of the timeline's own time, thus 0.0005 of real time at scale 2. After
// 0.0004 the callback is still due; after 0.0006 it has run.
TEST_F(TimeLineCustomTest, ATimeScaleOfTwoHalvesEvenTheShortestWait) {
    auto end = std::make_shared<TimeLineCustom>("end", TimelineOptions{.paused = true});
    end->setTimeScale(2.0);
    // Called after the scale is set: reInit on a timeline that has not begun must keep the scale
    // as well.
    end->reInit();
    end->append(Tween::wait(0.0, 0.001));
    end->appendCall(note("callback"));
    end->startT();
    EXPECT_TRUE(log.empty()) << "never inside the call that queued it";
    Juggler::shared().advance(0.0004);
    EXPECT_TRUE(log.empty());
    Juggler::shared().advance(0.0002);
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
}

}  // namespace
}  // namespace talvane
