// The device facts the browser gives.
#include "platform/web/services/WebSystemInfo.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

// The page side, in js/WebServices.js.
extern "C" {
char* talvane_web_user_agent(void);
}

namespace talvane {

std::string WebSystemInfo::manufacturer() const {
    char* agent = talvane_web_user_agent();
    std::string out = "Web " + std::string(agent ? agent : "");
    std::free(agent);
    return out;
}

double WebSystemInfo::screenDpi() const {
    return 96.0 * emscripten_get_device_pixel_ratio();
}

}  // namespace talvane
