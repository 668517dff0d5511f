// Common: shared state, sharing with desktop fallbacks, game center, screenshots and small utilities.
#include "common/Common.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/DeviceInfo.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {

// State behind the static functions of Common. The activation map is ordered by id, so listeners
// are notified in the order they were added.
struct Registry {
    std::map<std::string, Common::Factory> factories;
    std::map<int, Common::ActivationListener> activation;
    int nextActivationId = 1;
    Common::ScreenShotRenderer screenShot;
};

// Never destroyed: objects with static lifetime (the scene manager) unregister from it at exit.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

// Without a url the link keeps its default value, and a null or empty picture adds no image. A
// real picture is encoded to PNG on each call, which costs time and memory in proportion to its
// pixels.
ShareContent contentOf(const std::string& text, const std::optional<std::string>& url, const Picture* image) {
    ShareContent c;
    c.text = text;
    if (url) c.link = *url;
    if (image && !image->empty()) c.image = Common::encodePng(*image);
    return c;
}

// "hi" with the url "u" gives "hi u"; a missing or empty url leaves the message without a trailing
// space.
std::string withUrl(const std::string& message, const std::optional<std::string>& url) {
    return url && !url->empty() ? message + " " + *url : message;
}

}  // namespace

Common::ShareSettings& Common::shareSettings() {
    // Created on first use, so it is available during static initialisation too. reset assigns to
    // this same object, which keeps references held by callers valid.
    static ShareSettings s;
    return s;
}

// ---- sharing ----

std::string Common::encode(std::string_view text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps values from 0x80 up positive, so the shift below gives a
    // valid index into HEX.
    for (unsigned char c : text) {
        // All other bytes are escaped one by one: a space becomes "%20" and a UTF-8 "é" becomes
        // "%C3%A9". A slash passes through unchanged.
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '@' || c == '*' || c == '_' || c == '-' || c == '.' || c == '/';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string Common::twitterIntentUrl(const std::string& message, const std::optional<std::string>& url) {
    // Message and link are joined before escaping, so an "&" inside the link stays part of the
    // text parameter.
    return shareSettings().twitterHost + "/intent/tweet?text=" + encode(withUrl(message, url));
}

std::string Common::facebookShareUrl(const std::string& message, const std::optional<std::string>& url) {
    // The link is escaped as well: a raw "&" or "#" in it would cut the query short.
    return shareSettings().facebookHost + "/share.php?u=" + encode(url.value_or("")) +
           "&t=" + encode(message);
}

std::string Common::lineMessageUrl(const std::string& message, const std::optional<std::string>& url) {
    // The escaped text is the entire query here, with no parameter name in front of it.
    return shareSettings().lineHost + "/R/msg/text/?" + encode(withUrl(message, url));
}

std::string Common::browserFailedMessage(const std::string& url) {
    std::string address = url;
    if (address.size() > BROWSER_ADDRESS_MAX) {
        // Cut on a character boundary (UTF-8 continuation bytes are 10xxxxxx).
        std::size_t cut = BROWSER_ADDRESS_MAX;
        while (cut > 0 && (static_cast<unsigned char>(address[cut]) & 0xC0) == 0x80)
            --cut;
        address = address.substr(0, cut) + "…";
    }
    // Long addresses have no blanks to break at: a break every ADDRESS_LINE characters.
    constexpr std::size_t ADDRESS_LINE = 40;
    std::string lines;
    for (std::size_t i = 0; i < address.size(); i += ADDRESS_LINE) {
        if (i > 0) lines += "\n";
        lines += address.substr(i, ADDRESS_LINE);
    }
    return _("このアドレスをブラウザで開いてください:") + "\n" + lines;
}

bool Common::openInBrowser(const std::string& url) {
    if (PlatformServices::current().browser->openUrl(url)) return true;
    auto popup =
        std::make_shared<Popup>(_("ブラウザを開けませんでした"), browserFailedMessage(url), Popup::MODE_OK,
                                std::nullopt, std::nullopt, [](Popup& p) { p.hide(); });
    popup->setIsModal(true);
    popup->show(0.4f);
    return false;
}

// Tries the routes in order and stops at the first that reports success: the compose sheet on iOS
// or a capable web browser, the Android share, then a web address. The address has no place for
// the picture, so the last route drops it.
void Common::twitter(const std::string& message, const std::optional<std::string>& url,
                     const Picture* image) {
    const DeviceInfo& device = DeviceInfo::i();
    // Short-circuit evaluation matters here: contentOf, with its PNG encoding, runs only when the
    // platform test has passed.
    if ((device.isIOS() || webShareSheet()) &&
        PlatformServices::current().shareSheet->compose("twitter", contentOf(message, url, image)))
        return;
    if (device.isAndroid() && androidNativeShare(message, url, image)) return;
    openInBrowser(twitterIntentUrl(message, url));
}

// Same order of routes as twitter, but the fallback address carries the link and the message as
// separate parameters.
void Common::facebook(const std::string& message, const std::optional<std::string>& url,
                      const Picture* image) {
    const DeviceInfo& device = DeviceInfo::i();
    if ((device.isIOS() || webShareSheet()) &&
        PlatformServices::current().shareSheet->compose("facebook", contentOf(message, url, image)))
        return;
    if (device.isAndroid() && androidNativeShare(message, url, image)) return;
    openInBrowser(facebookShareUrl(message, url));
}

// iOS has no native route here and goes straight to the message address. On the web the general
// share sheet is used rather than a compose sheet for one service.
void Common::line(const std::string& message, const std::optional<std::string>& url, const Picture* image) {
    if (DeviceInfo::i().isAndroid() && androidNativeShare(message, url, image)) return;
    if (webShareSheet() && PlatformServices::current().shareSheet->share(contentOf(message, url, image)))
        return;
    openInBrowser(lineMessageUrl(message, url));
}

bool Common::androidNativeShare(const std::string& message, const std::optional<std::string>& url,
                                const Picture* image) {
    // Repeats the platform test so that a direct call elsewhere answers false without touching the
    // share sheet.
    if (!DeviceInfo::i().isAndroid()) return false;
    return PlatformServices::current().shareSheet->share(contentOf(message, url, image));
}

bool Common::nativeShare(const std::string& message, const std::optional<std::string>& url,
                         const Picture* image) {
    const DeviceInfo& device = DeviceInfo::i();
    if (device.isIOS()) {
        // On iOS the link goes into the text on its own line, as "message\nurl", and the separate
        // link field is left unset so the link is not passed twice.
        const std::string text = url && !url->empty() ? message + "\n" + *url : message;
        return PlatformServices::current().shareSheet->share(contentOf(text, std::nullopt, image));
    }
    if (device.isAndroid() || webShareSheet())
        return PlatformServices::current().shareSheet->share(contentOf(message, url, image));
    // There is no browser fallback, so false tells the caller that nothing was shared.
    return false;
}

bool Common::webShareSheet() {
    return DeviceInfo::i().isWeb() && PlatformServices::current().shareSheet->isSupported();
}

void Common::reccomendFriends() {
    const ShareSettings& s = shareSettings();
    // An empty short link is turned into no link. The result is dropped, so a platform without a
    // share sheet simply does nothing.
    nativeShare(s.recommendMessage, s.appShortLink.empty() ? std::nullopt : std::optional(s.appShortLink));
}

// ---- game center ----

void Common::gameCenterAuthenticateLocalPlayer() {
    GameCenter& gc = *PlatformServices::current().gameCenter;
    if (gc.isSupported()) gc.authenticateLocalPlayer();
}

// Requires both support and a signed-in player. The score and leaderboard calls depend on it and
// do nothing otherwise; a score reported too early is not kept for later.
bool Common::gameCenterIsAvailable() {
    const GameCenter& gc = *PlatformServices::current().gameCenter;
    return gc.isSupported() && gc.isAuthenticated();
}

void Common::gameCenterReportScore(const std::string& id, std::int64_t value) {
    if (gameCenterIsAvailable()) PlatformServices::current().gameCenter->reportScore(id, value);
}

void Common::gameCenterShowLeaderboard(const std::string& id) {
    if (gameCenterIsAvailable()) PlatformServices::current().gameCenter->showLeaderboard(id);
}

// ---- screenshots ----

void Common::setScreenShotRenderer(ScreenShotRenderer renderer) {
    registry().screenShot = std::move(renderer);
}

// error may be null and is written only when no picture results; on success the caller's string
// keeps its old content.
std::optional<Picture> Common::createScreenShot(DisplayObject& displayObject, std::string* error) {
    std::string reason;
    std::optional<Picture> picture;
    if (registry().screenShot)
        picture = registry().screenShot(displayObject, reason);
    else
        reason = "no renderer is installed for screenshots";
    if (!picture && error) *error = reason;
    return picture;
}

namespace {

// Table-driven CRC-32 in reflected bit order. Because the value is inverted on entry and again on
// exit, the result for one piece can be passed as crc to continue with the next.
uint32_t crc32(const uint8_t* data, std::size_t n, uint32_t crc = 0) {
    // The table is built once, on the first call; each entry is the effect of shifting one byte
    // value through eight bit steps.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG and the zlib checksum require: 0x01020304 is written as 01
// 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body; typed joins
// those two for that reason. type must hold at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()));
}

}  // namespace

// Builds the file inside out: pixel rows with filter bytes, a zlib stream around them, then the
// PNG chunks. The pixels are stored without compression, so the result is slightly larger than the
// raw data. An empty picture gives an empty vector.
std::vector<uint8_t> Common::encodePng(const Picture& picture) {
    if (picture.empty()) return {};
    const auto w = static_cast<uint32_t>(picture.width()), h = static_cast<uint32_t>(picture.height());
    std::vector<uint8_t> raw;
    // Each row takes one filter byte plus four bytes per pixel, so a 2 by 2 picture needs 18
    // bytes.
    raw.reserve((w * 4 + 1) * h);
    const auto& px = picture.bytes();
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), px.begin() + y * w * 4, px.begin() + (y + 1) * w * 4);
    }
    // zlib stream of stored deflate blocks.
    std::vector<uint8_t> z{0x78, 0x01};
    // Adler-32 checksum of the uncompressed data, filter bytes included. Reducing after every byte
    // keeps both sums well within 32 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, hence the limit of 65535 bytes. 70000 bytes become a
    // block of 65535 with header 0 and a final one of 4465 with header 1.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + len >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len & 0xFF));
        z.push_back(static_cast<uint8_t>(len >> 8));
        // Deflate wants the one's complement of the length after the length itself, both low byte
        // first.
        z.push_back(static_cast<uint8_t>(~len & 0xFF));
        z.push_back(static_cast<uint8_t>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
        pos += len;
        if (last) break;
    }
    // The checksum is big-endian, unlike the block lengths above, with the second sum in the upper
    // half.
    put32(z, (b << 16) | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    // PNG requires IHDR first and IEND last; IEND has an empty body.
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// ---- display helpers ----

Filter Common::standardOutline() {
    return Filter::makeGlow(0x000000, 1.0f, 2.0f, 2.0f, 128.0f);
}

std::shared_ptr<TextField> Common::createTextField(float size, uint32_t color, const std::string& font,
                                                   bool isOutline, std::optional<Filter> outlineFilter) {
    auto field = std::make_shared<TextField>(0.0f, 0.0f, "", font, size, color, true);
    // The field starts at zero size and relies on this to grow with its text.
    field->setAutoSize(TextAutoSize::BothDirections);
    // outlineFilter has no effect unless isOutline is set; without a filter of its own the field
    // gets the standard glow.
    if (isOutline) field->setFilter(outlineFilter ? *outlineFilter : standardOutline());
    return field;
}

void Common::setPivot(DisplayObject* displayObject, float anchorX, float anchorY) {
    if (!displayObject) return;
    // Bounds in the object's own space ignore its rotation and scale.
    const Rectangle own = displayObject->getBounds(displayObject);
    // Anchors are fractions of the size: an object 200 wide and 100 high with anchors 0.5 and 0.5
    // gets the pivot 100, 50.
    displayObject->setPivotX(own.width * anchorX);
    displayObject->setPivotY(own.height * anchorY);
}

// ---- creation by name ----

void Common::registerClass(const std::string& className, Factory factory) {
    // A second registration under the same name replaces the first, and an empty factory removes
    // the entry, so getInstance does not find an uncallable one.
    if (factory)
        registry().factories[className] = std::move(factory);
    else
        registry().factories.erase(className);
}

bool Common::isRegistered(const std::string& className) {
    return registry().factories.count(className) > 0;
}

std::shared_ptr<DisplayObject> Common::getInstance(const std::string& className,
                                                   const std::optional<std::string>& param) {
    auto it = registry().factories.find(className);
    if (it == registry().factories.end()) return nullptr;
    const Factory factory = it->second;  // a factory may register others while it runs
    // An empty parameter is passed on as none, so factories see either a non-empty text or
    // nothing.
    return factory(param && !param->empty() ? param : std::nullopt);
}

void Common::clearRegistry() {
    // Only the factories go; activation listeners and the screenshot renderer stay installed.
    registry().factories.clear();
}

// ---- activation ----

int Common::addActivationListener(ActivationListener listener) {
    const int id = registry().nextActivationId++;
    registry().activation[id] = std::move(listener);
    return id;
}

void Common::removeActivationListener(int id) {
    registry().activation.erase(id);
}

void Common::notifyActivation(bool active) {
    // Listeners may add or remove listeners while this runs.
    std::vector<int> ids;
    // Takes the ids first, so listeners added during the round wait for the next one.
    for (const auto& [id, fn] : registry().activation)
        ids.push_back(id);
    for (int id : ids) {
        auto it = registry().activation.find(id);
        // An earlier listener may have removed this one; it is then skipped.
        if (it == registry().activation.end()) continue;
        // The copy keeps the callable alive while it runs, even if it removes its own entry.
        const ActivationListener fn = it->second;
        if (fn) fn(active);
    }
}

// ---- conversions ----

std::string Common::zeroPadding(long long number, int size, int radix, const std::string& padding) {
    if (radix < 2 || radix > 36) radix = 10;
    static const char* const DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
    const bool negative = number < 0;
    // Work on the magnitude as unsigned so the most negative value converts too.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    std::string digits;
    // Runs at least once so that zero yields "0". The digits come out lowest first and are
    // reversed afterwards.
    do {
        digits += DIGITS[magnitude % static_cast<unsigned>(radix)];
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude > 0);
    std::reverse(digits.begin(), digits.end());
    std::string pad;
    // Empty padding would never lengthen pad and the loop below would not end.
    if (!padding.empty()) {
        const std::size_t target = size > 0 ? static_cast<std::size_t>(size) : 0;
        // The sign counts toward the size: -5 with size 4 and "0" gives "-005". Padding is added
        // whole, so 7 with size 4 and "ab" gives "abab7", five characters. Longer numbers are not
        // cut.
        while (pad.size() + digits.size() + (negative ? 1 : 0) < target)
            pad += padding;
    }
    return (negative ? "-" : "") + pad + digits;
}

double Common::toRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

void Common::arrayToVectorString(std::vector<std::string>& target, const nlohmann::json& array, bool append) {
    // Clearing comes before the type check, so a value that is not an array leaves an empty target
    // unless append is set.
    if (!append) target.clear();
    if (!array.is_array()) return;
    // Entries that are not strings are skipped, so positions in target may differ from those in
    // the array.
    for (const auto& e : array)
        if (e.is_string()) target.push_back(e.get<std::string>());
}

void Common::arrayToVectorInt(std::vector<int>& target, const nlohmann::json& array, bool append) {
    if (!append) target.clear();
    if (!array.is_array()) return;
    // Every entry produces one number, which keeps positions aligned; unusable ones become 0. [1,
    // "x", 2.5, 3.0] gives 1, 0, 0, 3.
    for (const auto& e : array) {
        int v = 0;
        if (e.is_number_integer()) {
            // Unsigned values are read separately because those above the signed 64-bit maximum
            // would otherwise turn negative before the range check.
            const auto n = e.is_number_unsigned() ? static_cast<long double>(e.get<unsigned long long>())
                                                  : static_cast<long double>(e.get<long long>());
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                v = static_cast<int>(n);
        } else if (e.is_number_float()) {
            const double d = e.get<double>();
            // The range is tested before the cast because converting an out-of-range floating
            // value to int is undefined.
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
                d <= std::numeric_limits<int>::max())
                v = static_cast<int>(d);
        }
        target.push_back(v);
    }
}

void Common::loadFourColorDeck() {
    // The loader may be replaced while it runs (a new start-up): keep it alive through the call.
    if (auto loader = fourColorDeckLoader; loader && loader()) fourColorDeckLoader = nullptr;
}

void Common::reset() {
    stage.reset();
    mainAssets.reset();
    themeAssets.reset();
    fourColorDeckLoader = nullptr;
    adMediation.reset();
    myAdConfig.reset();
    adANE = nullptr;
    lang = "ja";
    shareSettings() = ShareSettings{};
    Registry& r = registry();
    r.factories.clear();
    r.screenShot = nullptr;
}

}  // namespace talvane
