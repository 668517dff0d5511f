// Sequencing of animation lists: one animation after the other, the deferred callback, holds, forced
// completion, time scale and reset. Runs on the shared juggler stepped by hand; no scene (the manager's
// own animations are never listed here, the lists hold the probes below).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/animation/AnimationBase.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "platform/tween/Juggler.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"

namespace talvane {
namespace {

// An animation of `length` seconds on the shared timeline that writes "<name>+" when it starts, "<name>!"
// when its last call runs, and ends through its root; with length < 0 it ends at once from execute().
class Probe : public AnimationBase {
  public:
    Probe(AnimationManager* m, std::vector<std::string>* log, std::string name, double length)
        : AnimationBase(m), mLog(log), mName(std::move(name)), mLength(length) {}
    void execute() override {
        mLog->push_back(mName + "+");
        if (mLength < 0) {
            end();
            return;
        }
        auto root = createTimelineRoot(mName);
        root->appendWait(mLength);
        root->appendCall([this] { mLog->push_back(mName + "!"); });
        playRoot(root);
    }

  private:
    std::vector<std::string>* mLog;
    std::string mName;
    double mLength;
};

class AnimationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Juggler::shared().clear(); }
    void TearDown() override { Juggler::shared().clear(); }
    void step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Juggler::shared().advance(seconds / frames);
    }
    JsonCmd reply(const std::string& cmd) { return JsonCmd::create(cmd); }
    AnimationManager::Callback record(const std::string& tag) {
        return [this, tag](const JsonCmd& r) { log.push_back(tag + ":" + r.cmd); };
    }

    std::vector<std::string> log;
    AnimationManager manager{nullptr};
};

TEST_F(AnimationManagerTest, AnimationsRunInOrderAndTheCallbackComesOnALaterStep) {
    Probe a(&manager, &log, "a", 0.3), b(&manager, &log, "b", 0.1);
    manager.execute({&a, &b}, reply("discard"), record("cb"));
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    step(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    step(0.2);  // a's 0.02 s lead-in + 0.3 s are over
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "b+"}));
    step(0.0405);  // b ends at 0.44 s; the callback waits 0.001 s more
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "b+", "b!"}));
    EXPECT_FALSE(manager.isRunning());
    step(0.001);
    EXPECT_EQ(log.back(), "cb:discard");
}

TEST_F(AnimationManagerTest, AnEmptyListCallsBackAfterTheEndWaitNotFromExecute) {
    Probe quick(&manager, &log, "q", -1);
    manager.execute({}, reply("start"), record("empty"));
    EXPECT_TRUE(log.empty());
    step(0.0005);
    EXPECT_TRUE(log.empty());
    step(0.001);
    EXPECT_EQ(log, (std::vector<std::string>{"empty:start"}));

    // Animations that end from inside execute() pass in one call, the callback still waits.
    manager.execute({&quick, &quick}, reply("discard7"), record("quick"));
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(manager.isRunning());
    step(0.002);
    EXPECT_EQ(log.back(), "quick:discard7");
}

TEST_F(AnimationManagerTest, AListGivenWhileOneRunsIsDroppedEntirely) {
    Probe a(&manager, &log, "a", 0.1), other(&manager, &log, "other", 0.1);
    manager.execute({&a}, reply("discard"), record("first"));
    manager.execute({&other}, reply("gSkip"), record("second"));
    step(0.5, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "first:discard"}));
}

TEST_F(AnimationManagerTest, CompleteForceLandsTheCurrentAnimationSkipsTheRestAndCallsBack) {
    Probe a(&manager, &log, "a", 0.4), b(&manager, &log, "b", 0.4);
    manager.execute({&a, &b}, reply("discard"), record("cb"));
    step(0.1);
    manager.completeForce();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "cb:discard"}));
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(manager.isCompleteForcing());
    step(1.0, 10);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimationManagerTest, CompleteForceRunsACallbackStillWaitingAndListsCallBackInOrder) {
    manager.execute({}, reply("one"), record("cb"));
    manager.pause();
    manager.execute({}, reply("two"), record("cb"));
    EXPECT_TRUE(log.empty());
    manager.completeForce();
    EXPECT_EQ(log, (std::vector<std::string>{"cb:one", "cb:two"}));
}

TEST_F(AnimationManagerTest, PauseHoldsEverythingAndResumePlaysWhatWasAddedMeanwhile) {
    Probe a(&manager, &log, "a", 0.1);
    manager.pause();
    manager.execute({&a}, reply("discard"), record("cb"));
    step(1.0, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    manager.resume();
    step(0.2, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "cb:discard"}));

    // A hold taken after the list ended keeps the callback back too.
    manager.execute({}, reply("start"), record("held"));
    manager.pause();
    step(1.0);
    EXPECT_EQ(log.back(), "cb:discard");
    manager.resume();
    step(0.01);
    EXPECT_EQ(log.back(), "held:start");
}

TEST_F(AnimationManagerTest, TimeScaleSpeedsUpEveryStepTheEndWaitIncluded) {
    Probe a(&manager, &log, "a", 0.38);  // 0.4 s with the lead-in
    manager.timeScale(2.0);
    manager.execute({&a}, reply("discard"), record("cb"));
    step(0.19);
    EXPECT_EQ(log.size(), 1u);
    step(0.0102);  // 0.2002 s of frame time = 0.4004 s of animation time
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!"}));
    step(0.0006);  // the 0.001 s end wait takes 0.0005 s
    EXPECT_EQ(log.back(), "cb:discard");
}

TEST_F(AnimationManagerTest, ResetDropsTheListSoTheCallbackNeverRunsAndANewListIsTaken) {
    Probe a(&manager, &log, "a", 0.5), b(&manager, &log, "b", 0.1);
    manager.execute({&a}, reply("discard"), record("old"));
    step(0.1);
    manager.reset();
    EXPECT_FALSE(manager.isRunning());
    // b's start finishes what still plays of a; a's late end must not cut b's list short.
    manager.execute({&b}, reply("start"), record("new"));
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "a!"}));
    step(0.1);
    EXPECT_EQ(log.size(), 3u);
    step(0.5, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "a!", "b!", "new:start"}));
}

TEST_F(AnimationManagerTest, AFinishedGameHoldsTheManagerUntilReset) {
    Probe after(&manager, &log, "after", -1);
    std::vector<AnimationBase*> list{manager.mGameCompleteAnimation.get()};
    // Before the game is over the same animation passes at once.
    manager.execute(list, reply("discard"), record("playing"));
    step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"playing:discard"}));
    log.clear();
    JsonCmd complete = reply("discard");
    auto data = std::make_shared<RecvDataDiscard>();
    data->gameInfo = RecvDataSubGameInfo{};
    data->gameInfo->isGameComplete = true;
    complete.recvData = data;
    manager.execute(list, complete, record("complete"));
    step(1.0, 10);
    manager.completeForce();
    EXPECT_TRUE(manager.isRunning());
    manager.execute({&after}, reply("new"), record("ignored"));
    step(1.0, 10);
    EXPECT_TRUE(log.empty());
    manager.reset();
    manager.execute({&after}, reply("new"), record("taken"));
    step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"after+", "taken:new"}));
}

}  // namespace
}  // namespace talvane
