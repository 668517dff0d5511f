// RecordingAudioOutput: the scripted audio output of the tests.
#include "platform/audio/RecordingAudioOutput.hpp"

#include <algorithm>

namespace talvane {

// Keeps voices as plain records that only the test moves: load() gives a sound id that indexes
// mPaths, start() turns it into a voice, and stop() or finish() ends it. The two ends differ,
// since stop() is logged in mStops while finish() queues the voice until drainFinished() reports
// it. Failed loads are logged too but use up no id.
std::optional<AudioOutput::SoundId> RecordingAudioOutput::load(const std::string& path) {
    mLoads.push_back(path);
    if (mMissing.contains(path)) return std::nullopt;
    mPaths.push_back(path);
    return static_cast<SoundId>(mPaths.size() - 1);
}

std::optional<AudioOutput::VoiceId> RecordingAudioOutput::start(SoundId sound, double volume,
                                                                double positionSeconds) {
    // An id that load() never gave out yields no voice, records nothing and uses up no voice
    // number.
    if (sound < 0 || static_cast<std::size_t>(sound) >= mPaths.size()) return std::nullopt;
    const VoiceId id = mNextVoice++;
    mVoices[id] = Voice{mPaths[static_cast<std::size_t>(sound)], positionSeconds, true};
    mStarts.push_back(Start{id, mPaths[static_cast<std::size_t>(sound)], volume, positionSeconds});
    return id;
}

void RecordingAudioOutput::stop(VoiceId voice) {
    auto it = mVoices.find(voice);
    // Unknown or already ended voices are ignored, so a voice enters mStops at most once.
    if (it == mVoices.end() || !it->second.playing) return;
    it->second.playing = false;
    mStops.push_back(voice);
}

bool RecordingAudioOutput::isPlaying(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it != mVoices.end() && it->second.playing;
}

double RecordingAudioOutput::position(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? 0.0 : it->second.position;
}

void RecordingAudioOutput::drainFinished(const std::function<void(VoiceId)>& onFinished) {
    std::vector<VoiceId> done;
    // The queue is swapped out first, so a voice finished from within a callback waits for the
    // next drain.
    done.swap(mFinished);
    for (VoiceId v : done)
        onFinished(v);
}

void RecordingAudioOutput::setPosition(VoiceId voice, double seconds) {
    auto it = mVoices.find(voice);
    if (it != mVoices.end()) it->second.position = seconds;
}

void RecordingAudioOutput::finish(VoiceId voice) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end() || !it->second.playing) return;
    it->second.playing = false;
    mFinished.push_back(voice);
}

std::size_t RecordingAudioOutput::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(mVoices.begin(), mVoices.end(), [](const auto& v) { return v.second.playing; }));
}

}  // namespace talvane
