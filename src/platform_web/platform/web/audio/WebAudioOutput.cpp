// Web Audio voices kept on the JavaScript side (Module.talvaneAudio).
#include "platform/web/audio/WebAudioOutput.hpp"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <vector>

// The page side, in js/WebAudioOutput.js.
extern "C" {
int talvane_audio_open(void);
void talvane_audio_close(void);
int talvane_audio_load(const char* path);
int talvane_audio_start(int sound, double voice, double volume, double position);
void talvane_audio_stop(double voice);
double talvane_audio_position(double voice);
double talvane_audio_next_finished(void);
void talvane_audio_visible(int visible);
}

namespace talvane {

namespace {

// Set only once the page side has opened, so a failed open can be tried again; the destructor
// clears it.
bool gOpen = false;

// Shared by successive outputs, so a later one never repeats a voice number of an earlier one.
// Numbers begin at 1, which leaves 0 free as the "none left" answer in drainFinished.
AudioOutput::VoiceId gSerial = 0;

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::open(std::string assetDir, std::string* reason) {
    if (gOpen) {
        if (reason) *reason = "the audio output is open already";
        return nullptr;
    }
    if (!talvane_audio_open()) {
        if (reason) *reason = "this browser has no Web Audio";
        return nullptr;
    }
    gOpen = true;
    return std::unique_ptr<WebAudioOutput>(new WebAudioOutput(std::move(assetDir)));
}

WebAudioOutput::WebAudioOutput(std::string assetDir) : mAssetDir(std::move(assetDir)) {}

WebAudioOutput::~WebAudioOutput() {
    talvane_audio_close();
    gOpen = false;
}

std::optional<AudioOutput::SoundId> WebAudioOutput::load(const std::string& path) {
    if (auto known = mLoaded.find(path); known != mLoaded.end()) return known->second;
    const std::string full = (std::filesystem::path(mAssetDir) / path).string();
    const int id = talvane_audio_load(full.c_str());
    if (id < 0) return std::nullopt;
    mLoaded.emplace(path, id);
    return id;
}

int WebAudioOutput::preload(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(mAssetDir) / folder, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const std::string& name : names)
        if (load((std::filesystem::path(folder) / name).string())) ++count;
    return count;
}

std::optional<AudioOutput::VoiceId> WebAudioOutput::start(SoundId sound, double volume,
                                                          double positionSeconds) {
    // The number is used up even if the start fails, so gaps are normal. It crosses to JavaScript
    // as a double, which holds whole numbers exactly up to 2^53.
    const VoiceId voice = ++gSerial;
    if (!talvane_audio_start(sound, static_cast<double>(voice), std::clamp(volume, 0.0, 1.0),
                             std::max(0.0, positionSeconds)))
        return std::nullopt;
    return voice;
}

void WebAudioOutput::stop(VoiceId voice) {
    talvane_audio_stop(static_cast<double>(voice));
}

bool WebAudioOutput::isPlaying(VoiceId voice) const {
    // A negative position means the voice is not playing; zero counts as playing, at its very
    // start.
    return talvane_audio_position(static_cast<double>(voice)) >= 0.0;
}

double WebAudioOutput::position(VoiceId voice) const {
    // Gives 0 both for a voice at its start and for one that is not playing; isPlaying tells them
    // apart.
    return std::max(0.0, talvane_audio_position(static_cast<double>(voice)));
}

void WebAudioOutput::drainFinished(const std::function<void(VoiceId)>& onFinished) {
    // Asks again after each voice until the answer is not positive. Without a callback the queue
    // is still emptied and the ids are dropped.
    for (double v = talvane_audio_next_finished(); v > 0; v = talvane_audio_next_finished())
        if (onFinished) onFinished(static_cast<VoiceId>(v));
}

void WebAudioOutput::setPageVisible(bool visible) {
    talvane_audio_visible(visible ? 1 : 0);
}

}  // namespace talvane
