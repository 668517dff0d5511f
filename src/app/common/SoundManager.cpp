// SoundManager: the app's sound effects under one master volume.
#include "common/SoundManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "storage/SharedObject.hpp"

namespace talvane {

// Plays short sounds through one output and tracks them in two lists, active and paused. play()
// loads a file through the cache, fixes the volume and adds the started sound to the active list;
// pauseAll() and resumeAll() move sounds between the lists, and update() removes those the output
// reports as finished. The output is held apart from the instance, so reset() keeps it. Without an
// output play() does nothing.
std::shared_ptr<AudioOutput>& SoundManager::output() {
    static std::shared_ptr<AudioOutput> out;
    return out;
}

std::unique_ptr<SoundManager>& SoundManager::holder() {
    static std::unique_ptr<SoundManager> instance;
    return instance;
}

SoundManager::SoundManager() = default;

SoundManager& SoundManager::instance() {
    auto& h = holder();
    if (!h) {
        // The holder must be filled before the volume is loaded: loadSoundEffectVolume() calls
        // instance() when it is empty, and the two would otherwise recurse without end.
        h.reset(new SoundManager());
        loadSoundEffectVolume();
    }
    return *h;
}

// Sounds on the old output are stopped and the cache is emptied because its sound ids came from
// that output. Paused sounds are dropped too, as each holds the old output.
void SoundManager::setOutput(std::shared_ptr<AudioOutput> out) {
    if (holder()) {
        stopAll("", true);
        holder()->mPaused.clear();
        holder()->mCache.clear();
    }
    output() = std::move(out);
}

void SoundManager::reset() {
    holder().reset();
}

void SoundManager::playClick() {
    play(CLICK_SOUND, CLICK_VOLUME, SYSTEM_TAG);
}

void SoundManager::play(const std::string& name, double volume, const std::string& tag) {
    SoundManager& m = instance();
    const auto& out = output();
    if (!out) return;
    auto it = m.mCache.find(name);
    // A failed load is cached as an empty entry, so the file is not tried again until the cache is
    // cleared.
    if (it == m.mCache.end()) it = m.mCache.emplace(name, out->load("sounds/" + name)).first;
    if (!it->second) return;
    if (!std::isfinite(volume)) volume = 0.0;
    // Master 0.8 and volume 0.5 give 0.4. A muted sound still starts, at 0, and stays silent if
    // the mute ends while it plays.
    const double effective = m.mMute ? 0.0 : m.mMasterVolume * std::clamp(volume, 0.0, 1.0);
    auto sound = std::make_shared<SoundObject>(out, *it->second, effective, tag);
    if (sound->start(0.0)) m.mActive.push_back(std::move(sound));
}

void SoundManager::setMute(bool val) {
    instance().mMute = val;
}

bool SoundManager::isMute() {
    return instance().mMute;
}

void SoundManager::setMasterVolume(double val) {
    // std::clamp would pass NaN through, so it is ignored here; infinities clamp to 0 or 1.
    if (std::isnan(val)) return;
    instance().mMasterVolume = std::clamp(val, 0.0, 1.0);
}

double SoundManager::masterVolume() {
    return instance().mMasterVolume;
}

void SoundManager::loadSoundEffectVolume() {
    // Making the instance reads the volume.
    if (!holder()) {
        instance();
        return;
    }
    SoundManager& m = *holder();  // instance() calls this while it is being made
    double volume = 1.0;
    const auto store = SharedObject::getLocal("Setting");
    const nlohmann::json& data = std::as_const(*store).data();
    auto dic = data.find("mDic");
    if (dic != data.end() && dic->is_object()) {
        auto se = dic->find("seVol");
        // A stored 75 becomes 0.75; a missing or non-numeric entry leaves the default of 1.
        if (se != dic->end() && se->is_number()) volume = se->get<double>() / 100.0;
    }
    m.mMasterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
}

bool SoundManager::matches(const SoundObject& s, const std::string& tag, bool isAllTag) {
    return isAllTag || s.tag() == tag;
}

// A paused sound has no voice and so counts as over; that is why pauseAll() moves sounds out of
// the active list.
void SoundManager::dropFinished() {
    std::erase_if(mActive, [](const std::shared_ptr<SoundObject>& s) { return s->isOver(); });
}

void SoundManager::stopAll(const std::string& tag, bool isAllTag) {
    SoundManager& m = instance();
    m.dropFinished();
    std::vector<std::shared_ptr<SoundObject>> keep;
    for (auto& s : m.mActive) {
        if (matches(*s, tag, isAllTag)) {
            s->stop();
        } else {
            keep.push_back(s);
        }
    }
    m.mActive.swap(keep);
}

void SoundManager::pauseAll(const std::string& tag, bool isAllTag) {
    SoundManager& m = instance();
    m.dropFinished();
    // The forgotten sounds need no stop, since pausing already stopped their voices.
    m.mPaused.clear();
    std::vector<std::shared_ptr<SoundObject>> keep;
    for (auto& s : m.mActive) {
        if (matches(*s, tag, isAllTag)) {
            s->pause();
            m.mPaused.push_back(s);
        } else {
            keep.push_back(s);
        }
    }
    m.mActive.swap(keep);
}

void SoundManager::resumeAll() {
    SoundManager& m = instance();
    std::vector<std::shared_ptr<SoundObject>> paused;
    // The list is taken whole, so a sound that fails to start again is forgotten rather than kept
    // for another try.
    paused.swap(m.mPaused);
    for (auto& s : paused) {
        if (s->resume()) m.mActive.push_back(s);
    }
}

void SoundManager::update() {
    if (!holder() || !output()) return;
    SoundManager& m = *holder();
    output()->drainFinished([&m](AudioOutput::VoiceId voice) {
        auto it =
            std::find_if(m.mActive.begin(), m.mActive.end(),
                         [voice](const std::shared_ptr<SoundObject>& s) { return s->voice() == voice; });
        // Voices of sounds already stopped or paused are no longer in the list, and their end is
        // ignored.
        if (it == m.mActive.end()) return;
        // The local pointer keeps the sound alive after the erase, and erasing first lets a
        // completion callback change the active list.
        auto sound = *it;
        m.mActive.erase(it);
        sound->complete();
    });
}

std::size_t SoundManager::activeCount() {
    instance().dropFinished();
    return instance().mActive.size();
}

std::size_t SoundManager::pausedCount() {
    return instance().mPaused.size();
}

// Returns a copy of the list, which may still hold finished sounds because nothing is dropped
// here.
std::vector<std::shared_ptr<SoundObject>> SoundManager::activeSounds() {
    return instance().mActive;
}

}  // namespace talvane
