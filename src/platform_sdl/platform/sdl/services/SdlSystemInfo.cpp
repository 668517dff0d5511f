// SdlSystemInfo: what SDL knows about the device.
#include "platform/sdl/services/SdlSystemInfo.hpp"

#include <SDL.h>

namespace talvane {

// Answers each query directly from SDL and keeps no state, so the text values depend only on the
// platform name.
std::string SdlSystemInfo::osDescription() const {
    const std::string platform = SDL_GetPlatform();
    if (platform == "iOS") return "iPhone OS";
    return platform;  // "Windows", "Mac OS X", "Linux", "Android", ...
}

std::string SdlSystemInfo::versionText() const {
    const std::string platform = SDL_GetPlatform();
    return platform == "Android" ? "AND" : platform;
}

std::string SdlSystemInfo::manufacturer() const {
    return std::string("SDL ") + SDL_GetPlatform();
}

double SdlSystemInfo::screenDpi() const {
    float ddpi = 0.0f;
    // Asks about the first display, and only once the video subsystem is running; a failed query
    // or a zero density falls through to the default.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        return ddpi;
    }
    return 160.0;
}

}  // namespace talvane
