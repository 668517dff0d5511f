// Mutes the sound effects for the life of one object: sounds started meanwhile play at volume 0. The mute
// state found at construction comes back at destruction, so sections nest.
#pragma once

namespace talvane {

class ScopedMute {
  public:
    ScopedMute();
    ~ScopedMute();
    ScopedMute(const ScopedMute&) = delete;
    ScopedMute& operator=(const ScopedMute&) = delete;

  private:
    bool mWasMute;
};

}  // namespace talvane
