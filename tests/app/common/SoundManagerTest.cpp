// SoundManager: the volume rule, tags with stop/pause/resume, mute, loading once and missing files, against a
// recording audio output and an in-memory settings store.
#include <gtest/gtest.h>

#include <memory>

#include "common/SoundManager.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

// SoundManager is static, so each test has to begin with an empty store, a reset manager and a
// fresh recorder, and must hand the recorder back at the end. The tests judge the manager by what
// the recorder saw: loads, starts and stops.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedObject::setLocation(":memory:");
        SoundManager::reset();
        out = std::make_shared<RecordingAudioOutput>();
        SoundManager::setOutput(out);
    }
    void TearDown() override {
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
    }
    // Writes the volume in percent under the keys the manager reads, then resets the manager so
    // that a value it already holds cannot hide the new one. The output set in SetUp survives this
    // reset.
    static void storeVolume(int seVol) {
        SharedObject::getLocal("Setting")->data()["mDic"]["seVol"] = seVol;
        SoundManager::reset();
    }
    std::shared_ptr<RecordingAudioOutput> out;
};

// The volume sent to the output is the stored percentage over 100, times the one given to play: 40
// gives 0.4 * 0.8 = 0.32. A stored 250 is held to 100 and gives 0.8, and a missing entry counts as
// full volume. Mute sends 0 but still starts the sound.
TEST_F(SoundManagerTest, PlaysAtTheStoredVolumeTimesTheGivenOne) {
    struct Case {
        const char* what;
        // An empty value means the entry is never written, which must not be taken for a stored 0.
        std::optional<int> stored;
        bool mute;
        double expected;
    };
    const Case cases[] = {
        {"stored 40", 40, false, 0.32}, {"nothing stored", std::nullopt, false, 0.8},
        {"stored 0", 0, false, 0.0},    {"stored above the range", 250, false, 0.8},
        {"muted", 100, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the location again empties the in-memory store. Without it the second case would
        // still find the 40 of the first and expect 0.8 in vain.
        SharedObject::setLocation(":memory:");
        SoundManager::reset();
        if (c.stored) storeVolume(*c.stored);
        SoundManager::setMute(c.mute);
        SoundManager::play("kachi03.mp3", 0.8, "System");
        // Stops the test here if nothing has started, since back() on an empty list is undefined.
        ASSERT_FALSE(out->starts().empty());
        EXPECT_NEAR(out->starts().back().volume, c.expected, 1e-12);
        EXPECT_EQ(out->starts().back().path, "sounds/kachi03.mp3");
    }
    EXPECT_EQ(SoundManager::activeCount(), 1u) << "the muted sound (last case) started and counts as active";
}

// The volume is fixed when a sound starts, so each recorded start shows the master volume of its
// moment. The 7 is held to 1.0.
TEST_F(SoundManagerTest, VolumeChangesReachNewSoundsOnly) {
    SoundManager::play("a.mp3");
    SoundManager::setMasterVolume(0.5);
    SoundManager::play("a.mp3");
    SoundManager::setMasterVolume(7);
    SoundManager::play("a.mp3");
    ASSERT_EQ(out->starts().size(), 3u);
    EXPECT_DOUBLE_EQ(out->starts()[0].volume, 1.0);
    EXPECT_DOUBLE_EQ(out->starts()[1].volume, 0.5);
    EXPECT_DOUBLE_EQ(out->starts()[2].volume, 1.0);
    storeVolume(30);
    // Sets a value that differs from the stored 30, so the 0.3 below can come only from
    // loadSoundEffectVolume reading the store again.
    SoundManager::setMasterVolume(1.0);
    SoundManager::loadSoundEffectVolume();
    EXPECT_DOUBLE_EQ(SoundManager::masterVolume(), 0.3);
}

// A sound played without a tag belongs to the group that pauseAll takes by default; one tagged
// "System" does not. Pausing ends the voice and remembers path, position and volume, and resuming
// starts a new voice from them, hence a third start.
TEST_F(SoundManagerTest, PauseTakesTheGameSoundsAndResumeContinuesWhereTheyStopped) {
    SoundManager::play("cardSlide5.mp3");
    SoundManager::play("kachi03.mp3", 0.8, "System");
    const auto game = out->starts()[0].voice;
    // Gives the voice a position other than 0, so that a resume from the beginning would be
    // noticed.
    out->setPosition(game, 0.12);
    SoundManager::pauseAll();
    EXPECT_FALSE(out->isPlaying(game));
    EXPECT_EQ(out->playingCount(), 1u) << "the click plays on";
    EXPECT_EQ(SoundManager::pausedCount(), 1u);
    SoundManager::resumeAll();
    ASSERT_EQ(out->starts().size(), 3u);
    EXPECT_EQ(out->starts()[2].path, "sounds/cardSlide5.mp3");
    EXPECT_DOUBLE_EQ(out->starts()[2].position, 0.12);
    EXPECT_DOUBLE_EQ(out->starts()[2].volume, out->starts()[0].volume);
    EXPECT_EQ(SoundManager::pausedCount(), 0u);
    EXPECT_EQ(SoundManager::activeCount(), 2u);
}

// Each pause replaces the list of paused sounds. The starts are therefore a, b and then b again;
// a.mp3 is not brought back.
TEST_F(SoundManagerTest, ASecondPauseForgetsTheFirstOnesSounds) {
    SoundManager::play("a.mp3");
    SoundManager::pauseAll();
    SoundManager::play("b.mp3");
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    ASSERT_EQ(out->starts().size(), 3u);
    EXPECT_EQ(out->starts()[2].path, "sounds/b.mp3");
    EXPECT_EQ(out->playingCount(), 1u);
}

// Without arguments stopAll ends the three untagged sounds and spares the "System" one.
TEST_F(SoundManagerTest, StopAllByTagOrEveryTag) {
    for (int i = 0; i < 3; ++i)
        SoundManager::play("chipLay1.mp3");
    SoundManager::play("kachi03.mp3", 0.8, "System");
    SoundManager::stopAll();
    EXPECT_EQ(out->stops().size(), 3u);
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    // The second argument makes the call ignore the tag, so the empty string here selects nothing
    // by itself.
    SoundManager::stopAll("", true);
    EXPECT_EQ(out->playingCount(), 0u);
    EXPECT_EQ(SoundManager::activeCount(), 0u);
}

// The list can hold a voice that has ended until update removes it, so pause and stop have to ask
// the output whether a voice still plays. Otherwise an ended sound would be stopped a second time,
// or be started anew by resumeAll.
TEST_F(SoundManagerTest, FinishedSoundsLeaveTheListAndAreLeftAloneByStopAndPause) {
    SoundManager::play("a.mp3");
    SoundManager::play("b.mp3");
    out->finish(out->starts()[0].voice);
    SoundManager::update();
    EXPECT_EQ(SoundManager::activeCount(), 1u);
    out->finish(out->starts()[1].voice);  // ended, not yet reported
    SoundManager::pauseAll();
    SoundManager::stopAll();
    EXPECT_TRUE(out->stops().empty());
    SoundManager::resumeAll();
    EXPECT_EQ(out->starts().size(), 2u);
}

// A failed load is remembered just as a good one is: three rounds give one load for each path, and
// the missing file is not tried again. The three starts all belong to the file that exists.
TEST_F(SoundManagerTest, EachFileLoadsOnceAndAMissingOnePlaysNothing) {
    out->setMissing("sounds/nothere.mp3");
    for (int i = 0; i < 3; ++i) {
        SoundManager::play("kachi03.mp3");
        SoundManager::play("nothere.mp3");
    }
    EXPECT_EQ(out->loads(), (std::vector<std::string>{"sounds/kachi03.mp3", "sounds/nothere.mp3"}));
    EXPECT_EQ(out->starts().size(), 3u);
    // With the output gone each call must be harmless, and the three sounds started above must no
    // longer count as active at the end.
    SoundManager::setOutput(nullptr);
    SoundManager::play("kachi03.mp3");  // no device: silently nothing
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    SoundManager::update();
    EXPECT_EQ(SoundManager::activeCount(), 0u);
}

}  // namespace
}  // namespace talvane
