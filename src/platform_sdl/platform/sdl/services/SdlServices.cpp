// SdlServices: the desktop service set.
#include "platform/sdl/services/SdlServices.hpp"

#include "platform/sdl/services/SdlBrowser.hpp"
#include "platform/sdl/services/SdlSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

// Builds a service set with only the browser and system info filled in, then hands it to
// PlatformServices; other members keep their defaults.
void SdlServices::install() {
    PlatformServices s;
    s.browser = std::make_shared<SdlBrowser>();
    s.systemInfo = std::make_shared<SdlSystemInfo>();
    PlatformServices::install(std::move(s));
}

}  // namespace talvane
