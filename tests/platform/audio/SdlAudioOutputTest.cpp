// The SDL_mixer output on the dummy audio driver: missing files, starting, stopping without a reported end,
// starting from a position, and a natural end handed over by drainFinished.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/sdl/audio/SdlAudioOutput.hpp"

namespace talvane {
namespace {

// A mono 16-bit PCM WAV file of `seconds` of a quiet tone.
void writeWav(const std::filesystem::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // The product is truncated to whole samples: 0.05 s gives 1102 (from 1102.5) and 5.0 s gives
    // 110250. The sizes written below are computed from this count, so header and data agree.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> data(samples);
    // A sawtooth repeating after 50 samples, which is 441 Hz at this rate. Its values run from 0
    // to 1960, far below the 16-bit limit of 32767.
    for (std::uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>((i % 50) * 40);
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the bytes in the machine's own order. WAV fields are little-endian, so
    // the header is right only on a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself: 36 bytes of remaining
    // header plus 2 per sample, so 2240 for the short file.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
}

// Gives a test its own sound folder and an output opened on it; load() paths are relative to that
// folder. The process id in the name keeps test programs running at once apart, and TearDown frees
// the name for the next test.
class SdlAudioOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("talvane-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        writeWav(dir / "sounds" / "short.wav", 0.05);
        writeWav(dir / "sounds" / "long.wav", 5.0);
        std::string reason;
        out = SdlAudioOutput::open(dir.string(), &reason);
        // Skipping here keeps the test body from running, so bodies may use `out` unchecked.
        // TearDown still runs and removes the folder.
        if (!out) GTEST_SKIP() << "no audio output here: " << reason;
    }
    void TearDown() override {
        // The output goes first, so it no longer exists when its files are deleted.
        out.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<SdlAudioOutput> out;
};

TEST_F(SdlAudioOutputTest, AMissingOrUndecodableFileGivesNoSound) {
    EXPECT_FALSE(out->load("sounds/none.mp3"));
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load() looks for it.
    std::ofstream(dir / "sounds" / "junk.mp3") << "not audio";
    EXPECT_FALSE(out->load("sounds/junk.mp3"));
    EXPECT_FALSE(out->start(99, 1.0, 0.0));
}

TEST_F(SdlAudioOutputTest, StopEndsAVoiceWithoutReportingAnEnd) {
    // Five seconds long, so the voice cannot end by itself before stop() and blur what is tested.
    auto sound = out->load("sounds/long.wav");
    ASSERT_TRUE(sound);
    auto voice = out->start(*sound, 0.5, 0.0);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(out->isPlaying(*voice));
    out->stop(*voice);
    EXPECT_FALSE(out->isPlaying(*voice));
    int reported = 0;
    out->drainFinished([&](AudioOutput::VoiceId) { ++reported; });
    EXPECT_EQ(reported, 0);
    // From a position: a start past the end is refused; one inside plays and reports at least that position.
    EXPECT_FALSE(out->start(*sound, 1.0, 6.0));
    auto later = out->start(*sound, 1.0, 2.5);
    ASSERT_TRUE(later);
    EXPECT_GE(out->position(*later), 2.5);
    EXPECT_NE(*later, *voice) << "voices are never reused";
}

TEST_F(SdlAudioOutputTest, ANaturalEndIsHandedToTheEventThread) {
    auto sound = out->load("sounds/short.wav");
    ASSERT_TRUE(sound);
    auto voice = out->start(*sound, 1.0, 0.0);
    ASSERT_TRUE(voice);
    std::vector<AudioOutput::VoiceId> ended;
    // Only a failing run waits this long; the sound lasts 0.05 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out->drainFinished([&](AudioOutput::VoiceId v) { ended.push_back(v); });
    }
    // Comparing the whole list also catches a timeout (empty), a second report or a wrong voice.
    EXPECT_EQ(ended, std::vector<AudioOutput::VoiceId>{*voice});
    EXPECT_FALSE(out->isPlaying(*voice));
}

}  // namespace
}  // namespace talvane

namespace talvane {
namespace {

// The game's own MP3 effects decode (when the asset folder holds them).
TEST(SdlAudioOutputAssetsTest, TheGameSoundsDecode) {
    const std::filesystem::path sounds = std::filesystem::path(TALVANE_ASSET_DIR) / "sounds";
    if (!std::filesystem::exists(sounds / "kachi03.mp3")) GTEST_SKIP() << "no sound assets built";
    std::string reason;
    auto out = SdlAudioOutput::open(TALVANE_ASSET_DIR, &reason);
    if (!out) GTEST_SKIP() << "no audio output here: " << reason;
    for (const char* name : {"kachi03.mp3", "kachi38.mp3", "silent.mp3", "cardSlide5.mp3"}) {
        // Only the first name is required by the check above; the others are tried when present.
        if (!std::filesystem::exists(sounds / name)) continue;
        auto sound = out->load(std::string("sounds/") + name);
        ASSERT_TRUE(sound) << name;
        auto voice = out->start(*sound, 0.0, 0.0);
        ASSERT_TRUE(voice) << name;
        out->stop(*voice);
    }
}

}  // namespace
}  // namespace talvane
