// Opening links in a new tab.
#include "platform/web/services/WebBrowser.hpp"

#include <emscripten.h>

namespace talvane {

namespace {

EM_JS(int, talvane_web_open, (const char* url), {
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try {
        w.opener = null;
    } catch (e) {
    }
    return 1;
});

}  // namespace

bool WebBrowser::openUrl(const std::string& url) {
    return !url.empty() && talvane_web_open(url.c_str()) != 0;
}

}  // namespace talvane
