// The page's service set: the browser opens links in a new tab, the share sheet is the Web Share API where
// the browser has one (else the networks' own share pages), the device language and facts come from the
// browser. There is no game center and no native extension on the web (the "not supported" ones).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvane {

class WebServices {
  public:
    // Installs the browser, share sheet and system facts of the page.
    static void install();
    // The browser's preferred languages in order ("ja", "en-US"), for DeviceLanguage::resolve.
    static std::vector<std::string> preferredLocales();
    // The value of the page address's query parameter `name` ("?demo=1&lang=en"), if present.
    static std::optional<std::string> queryParameter(const std::string& name);
};

}  // namespace talvane
