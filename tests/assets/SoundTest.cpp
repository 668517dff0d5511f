// The twelve sound effects: each decodes through the same mixer the game plays them with, is short, and is
// mastered near the others' level (the silent one is silent).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Level {
    double seconds = 0, peakDb = -200, rmsDb = -200;
};

// Decoded length and levels of a chunk in the mixer's format (signed 16-bit, as opened below).
Level measure(const Mix_Chunk* chunk, int rate, int channels) {
    const size_t samples = chunk->alen / sizeof(int16_t);
    Level l;
    l.seconds = double(samples) / channels / rate;
    double peak = 0, sum = 0;
    size_t loud = 0;
    for (size_t i = 0; i < samples; ++i) {
        int16_t s;
        std::memcpy(&s, chunk->abuf + i * sizeof s, sizeof s);
        const double v = std::abs(s / 32768.0);
        peak = std::max(peak, v);
        // The level is taken over the sounding part, so a short hit with a long tail is not rated quiet.
        if (v > 0.01) {
            sum += v * v;
            ++loud;
        }
    }
    if (peak > 0) l.peakDb = 20 * std::log10(peak);
    if (loud > 0) l.rmsDb = 10 * std::log10(sum / loud);
    return l;
}

class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Decoding needs an open mixer but no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&mRate, &format, &mChannels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    int mRate = 0, mChannels = 0;
};

TEST_F(SoundFiles, EveryEffectDecodesShortAndNearTheOthersLevel) {
    const char* const kEffects[] = {"kachi03.mp3",  "kachi38.mp3",      "cardFan1.mp3",     "cardSlide5.mp3",
                                    "chipLay1.mp3", "chipLay2.mp3",     "chipsHandle1.mp3", "button25.mp3",
                                    "button62.mp3", "small-bell02.mp3", "conga01.mp3"};
    double loudest = -200, quietest = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TALVANE_ASSET_DIR) + "/sounds/" + name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Level l = measure(chunk, mRate, mChannels);
        Mix_FreeChunk(chunk);
        EXPECT_GT(l.seconds, 0.02);
        EXPECT_LT(l.seconds, 1.5);
        EXPECT_GT(l.peakDb, -8.0) << "too quiet";
        EXPECT_LT(l.peakDb, -1.0) << "at the edge of clipping";
        loudest = std::max(loudest, l.rmsDb);
        quietest = std::min(quietest, l.rmsDb);
    }
    // Mastered together: no effect stands out from the rest by more than 10 dB.
    EXPECT_LT(loudest - quietest, 10.0) << "loudest " << loudest << " dB, quietest " << quietest << " dB";
}

TEST_F(SoundFiles, TheWakeUpSoundIsSilent) {
    const std::string path = std::string(TALVANE_ASSET_DIR) + "/sounds/silent.mp3";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const Level l = measure(chunk, mRate, mChannels);
    Mix_FreeChunk(chunk);
    EXPECT_GT(l.seconds, 0.05);
    EXPECT_LT(l.seconds, 1.5);
    EXPECT_LT(l.peakDb, -60.0);
}

}  // namespace
