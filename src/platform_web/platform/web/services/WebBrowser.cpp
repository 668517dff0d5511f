// Opening links in a new tab.
#include "platform/web/services/WebBrowser.hpp"

#include <emscripten.h>

// The page side, in js/WebServices.js.
extern "C" {
int talvane_web_open(const char* url);
}

namespace talvane {

bool WebBrowser::openUrl(const std::string& url) {
    return !url.empty() && talvane_web_open(url.c_str()) != 0;
}

}  // namespace talvane
