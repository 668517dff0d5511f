// Web Audio voices kept on the JavaScript side (Module.talvaneAudio).
#include "platform/web/audio/WebAudioOutput.hpp"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>

namespace talvane {

namespace {

bool gOpen = false;

EM_JS(int, talvane_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a = {ctx : new Context(), sounds : [], voices : new Map(), finished : [], visible : true};
    Module.talvaneAudio = a;
    // The first gesture on the page unlocks sound, as browsers require.
    var unlock = function() {
        if (a.visible&& a.ctx.state != = 'running') a.ctx.resume();
    };
    [ 'pointerdown', 'pointerup', 'touchend', 'keydown' ].forEach(
        function(type) { window.addEventListener(type, unlock, {capture : true, passive : true}); });
    return 1;
});

EM_JS(void, talvane_audio_close, (), {
    var a = Module.talvaneAudio;
    if (a) a.ctx.close();
    Module.talvaneAudio = null;
});

// Starts decoding the file; the sound is usable once decoded. Answers the sound's number.
EM_JS(int, talvane_audio_load, (const char* path), {
    var a = Module.talvaneAudio;
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        return -1;
    }
    var id = a.sounds.length;
    var sound = {buffer : null, failed : false};
    a.sounds.push(sound);
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    a.ctx.decodeAudioData(
        copy, function(buffer) { sound.buffer = buffer; }, function() { sound.failed = true; });
    return id;
});

EM_JS(int, talvane_audio_start, (int sound, double voice, double volume, double position), {
    var a = Module.talvaneAudio;
    var s = a.sounds[sound];
    if (!s || !s.buffer || a.ctx.state != = 'running') return 0;
    if (position >= s.buffer.duration) return 0;
    var source = a.ctx.createBufferSource();
    source.buffer = s.buffer;
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(a.ctx.destination);
    var v = {
        source : source,
        started : a.ctx.currentTime,
        from : Math.max(0, position),
        length : s.buffer.duration
    };
    source.onended = function() {
        if (a.voices.get(voice) == = v) {
            a.voices.delete(voice);
            a.finished.push(voice);
        }
    };
    a.voices.set(voice, v);
    source.start(0, v.from);
    return 1;
});

EM_JS(void, talvane_audio_stop, (double voice), {
    var a = Module.talvaneAudio;
    var v = a.voices.get(voice);
    if (!v) return;
    a.voices.delete(voice);
    v.source.onended = null;
    try {
        v.source.stop();
    } catch (e) {
    }
});

// Seconds into the sound where the voice plays; -1 when it no longer sounds.
EM_JS(double, talvane_audio_position, (double voice), {
    var a = Module.talvaneAudio;
    var v = a.voices.get(voice);
    if (!v) return -1;
    var at = v.from + (a.ctx.currentTime - v.started);
    return at >= v.length ? -1 : at;
});

// The next finished voice, or 0 when none is waiting.
EM_JS(double, talvane_audio_next_finished, (), {
    var a = Module.talvaneAudio;
    return a.finished.length ? a.finished.shift() : 0;
});

EM_JS(void, talvane_audio_visible, (int visible), {
    var a = Module.talvaneAudio;
    a.visible = !!visible;
    if (visible) {
        if (a.ctx.state == = 'suspended' && navigator.userActivation &&
                             navigator.userActivation.hasBeenActive)
            a.ctx.resume();
    } else if (a.ctx.state == = 'running') {
        a.ctx.suspend();
    }
});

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
    const std::string full = (std::filesystem::path(mAssetDir) / path).string();
    const int id = talvane_audio_load(full.c_str());
    if (id < 0) return std::nullopt;
    return id;
}

std::optional<AudioOutput::VoiceId> WebAudioOutput::start(SoundId sound, double volume,
                                                          double positionSeconds) {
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
    return talvane_audio_position(static_cast<double>(voice)) >= 0.0;
}

double WebAudioOutput::position(VoiceId voice) const {
    return std::max(0.0, talvane_audio_position(static_cast<double>(voice)));
}

void WebAudioOutput::drainFinished(const std::function<void(VoiceId)>& onFinished) {
    for (double v = talvane_audio_next_finished(); v > 0; v = talvane_audio_next_finished())
        if (onFinished) onFinished(static_cast<VoiceId>(v));
}

void WebAudioOutput::setPageVisible(bool visible) {
    talvane_audio_visible(visible ? 1 : 0);
}

}  // namespace talvane
