// The device language from SDL_GetPreferredLocales, with the `--lang` argument taking precedence.
#pragma once

#include <string>
#include <vector>

namespace talvane {

class SdlDeviceLanguage {
  public:
    // Locale names ("ja_JP", "en") in order of preference; empty when the system reports none.
    static std::vector<std::string> preferredLocales();
    // The language code to use: see DeviceLanguage::resolve.
    static std::string read(int argc = 0, const char* const* argv = nullptr);
};

}  // namespace talvane
