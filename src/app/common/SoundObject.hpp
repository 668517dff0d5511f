// One playing sound effect: its sound, the voice it plays on, its volume, loop count (0: played once), tag
// and completion callback. Paused, it remembers where it stood.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioOutput.hpp"

namespace talvane {

class SoundObject {
  public:
    SoundObject(std::shared_ptr<AudioOutput> output, AudioOutput::SoundId sound, double volume,
                std::string tag, std::function<void()> onComplete = nullptr);

    // Starts from `positionSeconds`. False when the output could not start it.
    bool start(double positionSeconds = 0.0);
    // Stops for good; the completion callback does not run.
    void stop();
    // Remembers the position and stops; the completion is not reported while paused.
    void pause();
    // Starts again from the remembered position with the same volume and loop count.
    bool resume();
    // Reached its end by itself, or stopped.
    bool isOver() const;
    // Called when the output reports the end of this sound's voice.
    void complete();

    const std::string& tag() const { return mTag; }
    double volume() const { return mVolume; }
    int loops() const { return mLoops; }
    double pausedPosition() const { return mPausedPosition; }
    std::optional<AudioOutput::VoiceId> voice() const { return mVoice; }

  private:
    std::shared_ptr<AudioOutput> mOutput;
    AudioOutput::SoundId mSound;
    double mVolume;
    int mLoops = 0;
    std::string mTag;
    std::function<void()> mOnComplete;
    std::optional<AudioOutput::VoiceId> mVoice;
    double mPausedPosition = 0.0;
    bool mOver = false;
};

}  // namespace talvane
