// Audio output as the sound effects need it: load a file once, play it from a position at a volume, stop it,
// ask how far it has played, and learn on the event thread which voices finished by themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace talvane {

class AudioOutput {
  public:
    using SoundId = int;
    using VoiceId = std::uint64_t;  // one start of a sound; never reused

    virtual ~AudioOutput() = default;

    // Loads the file at `path` (relative to the asset folder, e.g. "sounds/kachi03.mp3"). None when it is
    // missing or cannot be decoded.
    virtual std::optional<SoundId> load(const std::string& path) = 0;
    // Starts the sound once at `volume` (0..1) from `positionSeconds`. None when it cannot start (no free
    // voice, no device, a position at or past the end).
    virtual std::optional<VoiceId> start(SoundId sound, double volume, double positionSeconds) = 0;
    // Stops the voice; its end is not reported.
    virtual void stop(VoiceId voice) = 0;
    // Still sounding (not stopped, not finished).
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds from the start of the sound to where the voice now plays.
    virtual double position(VoiceId voice) const = 0;
    // Calls `onFinished` for every voice that reached its end since the last call. Event thread only.
    virtual void drainFinished(const std::function<void(VoiceId)>& onFinished) = 0;
};

}  // namespace talvane
