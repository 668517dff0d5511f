// The page's service set, its languages and its address.
#include "platform/web/services/WebServices.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

#include "platform/services/PlatformServices.hpp"
#include "platform/web/services/WebBrowser.hpp"
#include "platform/web/services/WebShareSheet.hpp"
#include "platform/web/services/WebSystemInfo.hpp"

// The page side, in js/WebServices.js.
extern "C" {
char* talvane_web_languages(void);
char* talvane_web_query(const char* name);
}

namespace talvane {

namespace {

// A string made by JavaScript, freed here.
std::string taken(char* text) {
    // The text is copied before it is freed, so the caller's pointer is dead afterwards. Null
    // gives an empty string, and free accepts null.
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace

void WebServices::install() {
    // The set is filled completely before it is installed.
    PlatformServices s;
    s.browser = std::make_shared<WebBrowser>();
    s.shareSheet = std::make_shared<WebShareSheet>();
    s.systemInfo = std::make_shared<WebSystemInfo>();
    PlatformServices::install(std::move(s));
}

std::vector<std::string> WebServices::preferredLocales() {
    std::vector<std::string> out;
    const std::string all = taken(talvane_web_languages());
    std::size_t start = 0;
    // Splits at line breaks and skips empty pieces. "ja\nen" gives "ja" from 0 to the break at 2,
    // then "en" from 3, where no further break ends the loop. A start equal to the size, after a
    // trailing break, is still valid for substr and yields an empty piece.
    while (start <= all.size()) {
        const std::size_t nl = all.find('\n', start);
        std::string one = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!one.empty()) out.push_back(std::move(one));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

std::optional<std::string> WebServices::queryParameter(const std::string& name) {
    char* value = talvane_web_query(name.c_str());
    // Checked before taken, which would turn null into an empty string and lose the difference
    // between no value and an empty one.
    if (!value) return std::nullopt;
    return taken(value);
}

}  // namespace talvane
