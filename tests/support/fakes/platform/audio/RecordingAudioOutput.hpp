// An audio output for tests: records what is started and stopped, lets the test say which files exist,
// move a voice's position and finish it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

namespace talvane {

class RecordingAudioOutput : public AudioOutput {
  public:
    struct Start {
        VoiceId voice;
        std::string path;
        double volume;
        double position;
    };

    std::optional<SoundId> load(const std::string& path) override;
    std::optional<VoiceId> start(SoundId sound, double volume, double positionSeconds) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void drainFinished(const std::function<void(VoiceId)>& onFinished) override;

    // Files that fail to load (by path).
    void setMissing(const std::string& path) { mMissing.insert(path); }
    // The voice has played up to `seconds`.
    void setPosition(VoiceId voice, double seconds);
    // The voice reaches its end by itself; reported at the next drainFinished.
    void finish(VoiceId voice);

    const std::vector<std::string>& loads() const { return mLoads; }
    const std::vector<Start>& starts() const { return mStarts; }
    const std::vector<VoiceId>& stops() const { return mStops; }
    std::size_t playingCount() const;

  private:
    struct Voice {
        std::string path;
        double position = 0.0;
        bool playing = true;
    };
    std::vector<std::string> mPaths;  // by SoundId
    std::set<std::string> mMissing;
    std::vector<std::string> mLoads;
    std::vector<Start> mStarts;
    std::vector<VoiceId> mStops;
    std::map<VoiceId, Voice> mVoices;
    std::vector<VoiceId> mFinished;
    VoiceId mNextVoice = 1;
};

}  // namespace talvane
