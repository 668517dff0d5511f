// SdlAudioOutput: SDL_mixer channels as voices.
#include "platform/sdl/audio/SdlAudioOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/audio/AlsaMessages.hpp"

namespace talvane {

namespace {
// Plays sounds by giving each voice one of a fixed set of mixer channels and tracking it in the
// matching Channel record. open sets up the device and publishes the instance in gOpen, where the
// static mixer callback finds its object. load keeps decoded sounds, start claims a free channel,
// and stop or drainFinished gives it back. A voice that ends by itself holds its channel until
// drainFinished runs, so without regular draining start runs out of channels.
std::atomic<SdlAudioOutput*> gOpen{nullptr};
}

SdlAudioOutput::SdlAudioOutput(std::string assetDir) : mAssetDir(std::move(assetDir)) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string assetDir, std::string* reason) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlAudioOutput> {
        if (reason) *reason = why;
        return nullptr;
    };
    if (gOpen.load()) return fail("an audio output is already open");
    // libasound's lines while SDL looks for a device are noise on a machine without one.
    AlsaMessages::quiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        if (const std::string alsa = AlsaMessages::lastKept(); !alsa.empty()) why += " (ALSA: " + alsa + ")";
        // The audio subsystem is already up at this point and no object exists yet whose
        // destructor would shut it down, so the failure path undoes it here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(std::move(assetDir)));
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    out->mFrequency = frequency;
    // Bytes for one sample on every output channel: 16-bit stereo gives 2 * (16 / 8) = 4. Lengths
    // and start offsets are both computed from it.
    out->mBytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kChannels);
    // Published before the callback is registered, so the first report already finds the instance.
    gOpen.store(out.get());
    Mix_ChannelFinished(&SdlAudioOutput::onChannelFinished);
    AlsaMessages::passThrough();
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Unregistered before the halt, so stopping the channels reports nothing into an object being
    // destroyed. The chunks are freed only once no channel plays them.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    gOpen.store(nullptr);
    for (int c = 0; c < kChannels; ++c)
        release(c);
    for (Mix_Chunk* chunk : mSounds) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::onChannelFinished(int channel) {
    SdlAudioOutput* self = gOpen.load();
    if (!self || channel < 0 || channel >= kChannels) return;
    // Stores the voice's id rather than a flag, so drainFinished can tell a report about an
    // earlier voice from one about the channel's present voice.
    self->mFinishedVoice[static_cast<std::size_t>(channel)].store(
        self->mPlayingVoice[static_cast<std::size_t>(channel)].load());
}

std::optional<AudioOutput::SoundId> SdlAudioOutput::load(const std::string& path) {
    const std::string full = mAssetDir.empty() ? path : mAssetDir + "/" + path;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) return std::nullopt;
    mSounds.push_back(chunk);
    // The id is the index into mSounds; entries stay until destruction, so an id remains valid for
    // the life of the output.
    return static_cast<SoundId>(mSounds.size() - 1);
}

double SdlAudioOutput::lengthSeconds(const Mix_Chunk* chunk) const {
    if (!chunk || mFrequency <= 0 || mBytesPerFrame <= 0) return 0.0;
    // At 44100 Hz and 4 bytes per frame, 176400 bytes last 1 second.
    return static_cast<double>(chunk->alen) / mBytesPerFrame / mFrequency;
}

std::optional<AudioOutput::VoiceId> SdlAudioOutput::start(SoundId sound, double volume,
                                                          double positionSeconds) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= mSounds.size()) return std::nullopt;
    Mix_Chunk* whole = mSounds[static_cast<std::size_t>(sound)];
    const double length = lengthSeconds(whole);
    positionSeconds = std::max(0.0, positionSeconds);
    if (positionSeconds >= length) return std::nullopt;

    // A free channel: ours is inactive and the mixer has it silent. Only this thread starts voices.
    int channel = -1;
    for (int c = 0; c < kChannels; ++c) {
        // A voice that ended but was not drained is still active, so its channel is not reused
        // before its end has been handed on.
        if (!mChannels[static_cast<std::size_t>(c)].active && !Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) return std::nullopt;
    Channel& ch = mChannels[static_cast<std::size_t>(channel)];
    release(channel);

    Mix_Chunk* toPlay = whole;
    if (positionSeconds > 0.0) {
        // Cut to a whole frame before scaling to bytes, so the samples of the two sides stay
        // aligned: 0.5 s at 44100 Hz and 4 bytes per frame is 22050 * 4 = 88200.
        const Uint32 offset =
            static_cast<Uint32>(positionSeconds * mFrequency) * static_cast<Uint32>(mBytesPerFrame);
        if (offset >= whole->alen) return std::nullopt;
        ch.partial = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (!ch.partial) return std::nullopt;
        toPlay = ch.partial;
    }
    // The low 8 bits hold the channel and the rest a serial number: serial 1 on channel 3 gives
    // 259, and 259 & 0xff is 3 again. The serial starts at 1, so no voice is 0, which stands for
    // "none" in the atomics.
    const VoiceId voice = (++mSerial << 8) | static_cast<VoiceId>(channel);
    // Both atomics are set before playing, because a very short sound may end on the audio thread
    // at once; clearing the mark afterwards could erase that report.
    mPlayingVoice[static_cast<std::size_t>(channel)].store(voice);
    mFinishedVoice[static_cast<std::size_t>(channel)].store(0);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, toPlay, 0) < 0) {
        release(channel);
        return std::nullopt;
    }
    ch.active = true;
    ch.voice = voice;
    ch.startTicks = SDL_GetTicks64();
    ch.startPosition = positionSeconds;
    ch.length = length;
    return voice;
}

void SdlAudioOutput::release(int channel) {
    Channel& ch = mChannels[static_cast<std::size_t>(channel)];
    ch.active = false;
    if (ch.partial) {
        Mix_FreeChunk(ch.partial);  // a quick-loaded chunk does not own its samples
        ch.partial = nullptr;
    }
}

void SdlAudioOutput::stop(VoiceId voice) {
    const int channel = static_cast<int>(voice & 0xff);
    if (channel >= kChannels) return;
    Channel& ch = mChannels[static_cast<std::size_t>(channel)];
    // An id whose channel has since gone to another voice no longer matches, so a late stop cannot
    // cut off the newer sound.
    if (!ch.active || ch.voice != voice) return;
    ch.active = false;  // first, so the halt's report is not taken for a natural end
    Mix_HaltChannel(channel);
    release(channel);
}

bool SdlAudioOutput::isPlaying(VoiceId voice) const {
    const std::size_t channel = static_cast<std::size_t>(voice & 0xff);
    if (channel >= kChannels) return false;
    const Channel& ch = mChannels[channel];
    // Turns false as soon as the audio thread reports the end, even before drainFinished has
    // released the channel.
    return ch.active && ch.voice == voice && mFinishedVoice[channel].load() != voice;
}

double SdlAudioOutput::position(VoiceId voice) const {
    const std::size_t channel = static_cast<std::size_t>(voice & 0xff);
    if (channel >= kChannels) return 0.0;
    const Channel& ch = mChannels[channel];
    if (ch.voice != voice) return 0.0;
    if (!isPlaying(voice)) return ch.length;
    // Estimated from the clock since the start, not read from the mixer, hence the cap at the
    // sound's length.
    const double played = static_cast<double>(SDL_GetTicks64() - ch.startTicks) / 1000.0;
    return std::min(ch.length, ch.startPosition + played);
}

void SdlAudioOutput::drainFinished(const std::function<void(VoiceId)>& onFinished) {
    for (int c = 0; c < kChannels; ++c) {
        const VoiceId v = mFinishedVoice[static_cast<std::size_t>(c)].exchange(0);
        Channel& ch = mChannels[static_cast<std::size_t>(c)];
        if (v == 0 || !ch.active || ch.voice != v) continue;
        // Released before the callback, so onFinished may start a new voice on this same channel.
        release(c);
        onFinished(v);
    }
}

}  // namespace talvane
