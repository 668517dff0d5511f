// SdlBrowser: hands addresses to the system browser.
#include "platform/sdl/services/SdlBrowser.hpp"

#include <SDL.h>

namespace talvane {

bool SdlBrowser::openUrl(const std::string& url) {
    if (url.empty()) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace talvane
