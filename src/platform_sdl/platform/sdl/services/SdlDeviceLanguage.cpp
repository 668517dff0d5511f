// SdlDeviceLanguage: reading the preferred locales.
#include "platform/sdl/services/SdlDeviceLanguage.hpp"

#include <SDL.h>

#include "platform/services/DeviceLanguage.hpp"

namespace talvane {

// Turns SDL's locale list into names such as "ja_JP", or just "en" without a country, which read
// passes to DeviceLanguage::resolve together with any override from the arguments.
std::vector<std::string> SdlDeviceLanguage::preferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The list ends with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

std::string SdlDeviceLanguage::read(int argc, const char* const* argv) {
    return DeviceLanguage::resolve(preferredLocales(), DeviceLanguage::overrideFromArguments(argc, argv));
}

}  // namespace talvane
