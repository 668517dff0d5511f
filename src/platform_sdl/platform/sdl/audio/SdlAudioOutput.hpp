// Audio output over SDL_mixer: sound files decoded once into memory, one mixer channel per voice. The
// mixer reports a channel's end on its audio thread; that report only marks the channel (atomics), and
// drainFinished hands it to the event thread, so the mixer is never called from the audio thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

struct Mix_Chunk;

namespace talvane {

class SdlAudioOutput : public AudioOutput {
  public:
    // Opens the default audio device. Null (with the reason) when there is none, for example a machine
    // without sound hardware; the caller then plays nothing. One instance at a time.
    static std::unique_ptr<SdlAudioOutput> open(std::string assetDir, std::string* reason = nullptr);
    ~SdlAudioOutput() override;

    std::optional<SoundId> load(const std::string& path) override;
    std::optional<VoiceId> start(SoundId sound, double volume, double positionSeconds) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void drainFinished(const std::function<void(VoiceId)>& onFinished) override;

    static constexpr int kChannels = 32;

  private:
    explicit SdlAudioOutput(std::string assetDir);
    static void onChannelFinished(int channel);  // audio thread
    void release(int channel);
    double lengthSeconds(const Mix_Chunk* chunk) const;

    struct Channel {
        bool active = false;
        VoiceId voice = 0;
        Mix_Chunk* partial = nullptr;  // a view into a sound for a start past 0; freed when the voice ends
        std::uint64_t startTicks = 0;  // ms, device time
        double startPosition = 0.0;
        double length = 0.0;
    };

    std::string mAssetDir;
    std::vector<Mix_Chunk*> mSounds;
    std::array<Channel, kChannels> mChannels{};
    std::array<std::atomic<VoiceId>, kChannels> mPlayingVoice{};   // written before a start
    std::array<std::atomic<VoiceId>, kChannels> mFinishedVoice{};  // written by the audio thread
    std::uint64_t mSerial = 0;
    int mFrequency = 0;
    int mBytesPerFrame = 0;
};

}  // namespace talvane
