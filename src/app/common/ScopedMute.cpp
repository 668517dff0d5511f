// ScopedMute: the SoundManager's mute switch held for one scope.
#include "common/ScopedMute.hpp"

#include "common/SoundManager.hpp"

namespace talvane {

ScopedMute::ScopedMute() : mWasMute(SoundManager::isMute()) {
    SoundManager::setMute(true);
}

ScopedMute::~ScopedMute() {
    SoundManager::setMute(mWasMute);
}

}  // namespace talvane
