// The Web Share API, and the networks' share pages where the browser has none.
#include "platform/web/services/WebShareSheet.hpp"

#include <emscripten.h>

#include "platform/web/services/WebBrowser.hpp"

// The page side, in js/WebServices.js.
extern "C" {
// Shares content from a web page, either through the browser's own share sheet or by opening a
// network's share page. compose asks the page whether a share sheet exists and hands the content
// to share if so; otherwise networkPageUrl builds an address, with encode escaping the text, and
// WebBrowser opens it.
int talvane_web_can_share(void);
int talvane_web_share(const char* text, const char* url, const unsigned char* png, int pngSize);
}

namespace talvane {

namespace {

std::string encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 bytes above 127.
    for (unsigned char c : s) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // A space (0x20) becomes %20, and a two-byte character C3 A9 becomes %C3%A9.
            out += {'%', hex[c >> 4], hex[c & 0xF]};
        }
    }
    return out;
}

}  // namespace

bool WebShareSheet::isSupported() const {
    return talvane_web_can_share() != 0;
}

bool WebShareSheet::share(const ShareContent& content) {
    return talvane_web_share(content.text.c_str(), content.link.c_str(), content.image.data(),
                             static_cast<int>(content.image.size())) != 0;
}

std::string WebShareSheet::networkPageUrl(const std::string& service, const ShareContent& content) {
    // Without a link the joining space is left out too.
    const std::string withLink = content.link.empty() ? content.text : content.text + " " + content.link;
    if (service == "twitter") return "https://twitter.com/intent/tweet?text=" + encode(withLink);
    if (service == "facebook")
        return "https://www.facebook.com/sharer/sharer.php?u=" + encode(content.link) +
               "&quote=" + encode(content.text);
    if (service == "line") return "https://line.me/R/msg/text/?" + encode(withLink);
    return "";
}

bool WebShareSheet::compose(const std::string& service, const ShareContent& content) {
    // The share sheet ignores the service name, so an unknown network can still succeed here.
    if (isSupported()) return share(content);
    const std::string page = networkPageUrl(service, content);
    return !page.empty() && WebBrowser().openUrl(page);
}

}  // namespace talvane
