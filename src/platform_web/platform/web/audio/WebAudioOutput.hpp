// Audio output through the browser's Web Audio: each sound file is read from the asset folder and decoded
// by the browser (MP3 included) in the background; a voice is one buffer source with its own gain. Browsers
// keep audio silent until the person first touches, clicks or presses a key on the page; that first gesture
// unlocks it, and until then (or while the page is hidden) starting a sound plays nothing. Ended voices are
// queued by the browser's callbacks and handed over by drainFinished.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.hpp"

namespace talvane {

class WebAudioOutput : public AudioOutput {
  public:
    // Null (with the reason) when the browser has no Web Audio; the caller then plays nothing. One instance
    // at a time.
    static std::unique_ptr<WebAudioOutput> open(std::string assetDir, std::string* reason = nullptr);
    ~WebAudioOutput() override;

    // A path loaded before answers the same sound (decoded or on its way).
    std::optional<SoundId> load(const std::string& path) override;
    // Starts decoding every file of `folder` (relative to the asset folder), so that no sound is silent at
    // its first play for want of decoding; answers how many files were found.
    int preload(const std::string& folder);
    std::optional<VoiceId> start(SoundId sound, double volume, double positionSeconds) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void drainFinished(const std::function<void(VoiceId)>& onFinished) override;

    // The page was hidden (false) or shown again (true): sound stops and picks up with it.
    void setPageVisible(bool visible);

  private:
    explicit WebAudioOutput(std::string assetDir);
    std::string mAssetDir;
    std::map<std::string, SoundId> mLoaded;  // by path relative to the asset folder
};

}  // namespace talvane
