// Sound effects: plays files from the asset folder "sounds/" by name under one master volume (the stored
// "seVol" setting) and a mute switch, and stops, pauses and resumes the playing ones by tag ("" for game
// sounds, "System" for interface clicks). Every operation is static; the one instance is made at first use.
// Without an audio output, or for a file that does not load, nothing plays and nothing is reported.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SoundObject.hpp"
#include "platform/audio/AudioOutput.hpp"

namespace talvane {

class SoundManager {
  public:
    // Plays "sounds/" + name once at master volume x volume (0 while muted); the file is loaded on first use.
    static void play(const std::string& name, double volume = 1.0, const std::string& tag = "");
    // The interface click: CLICK_SOUND at CLICK_VOLUME under the tag SYSTEM_TAG (so pausing the table's
    // sounds leaves it alone).
    static void playClick();
    static inline const std::string CLICK_SOUND = "kachi03.mp3";
    static constexpr double CLICK_VOLUME = 0.8;
    static inline const std::string SYSTEM_TAG = "System";
    // Applies to sounds started from now on.
    static void setMute(bool val);
    static bool isMute();
    // 0..1 (clamped); applies to sounds started from now on.
    static void setMasterVolume(double val);
    static double masterVolume();
    // Master volume = stored "seVol" / 100 of the "Setting" store, or 1 when nothing is stored.
    static void loadSoundEffectVolume();
    // Stops the active sounds with that tag (every one with isAllTag).
    static void stopAll(const std::string& tag = "", bool isAllTag = false);
    // Forgets the sounds paused before, then pauses the active sounds with that tag (every one with
    // isAllTag).
    static void pauseAll(const std::string& tag = "", bool isAllTag = false);
    // Starts every paused sound again where it stopped.
    static void resumeAll();

    // Once a frame on the event thread: sounds that finished leave the active list.
    static void update();
    // The output to play on (none: nothing plays). Start-up sets it once.
    static void setOutput(std::shared_ptr<AudioOutput> output);
    // Drops the instance (and its cache); the next use makes a new one, which reads the stored volume again.
    static void reset();

    static std::size_t activeCount();
    static std::size_t pausedCount();
    static std::vector<std::shared_ptr<SoundObject>> activeSounds();

  private:
    SoundManager();
    static SoundManager& instance();
    static bool matches(const SoundObject& s, const std::string& tag, bool isAllTag);
    void dropFinished();

    bool mMute = false;
    double mMasterVolume = 1.0;
    std::map<std::string, std::optional<AudioOutput::SoundId>> mCache;  // none: the file did not load
    std::vector<std::shared_ptr<SoundObject>> mActive;
    std::vector<std::shared_ptr<SoundObject>> mPaused;

    static std::shared_ptr<AudioOutput>& output();
    static std::unique_ptr<SoundManager>& holder();
};

}  // namespace talvane
