// AdANE: argument checks, banner timers and status events of the ad extension.
#include "ane/AdANE.hpp"

#include <cmath>

#include "platform/services/Browser.hpp"
#include "platform/services/ExtensionBridge.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {

// An empty array passes, because the loop finds nothing to reject, while null or a lone string
// fails. That is why showBanner, whose ids default to null, cannot create a new banner unless the
// caller supplies a list.
bool isTextList(const nlohmann::json& ids) {
    if (!ids.is_array()) return false;
    for (const auto& id : ids) {
        if (!id.is_string()) return false;
    }
    return true;
}

// The native answer read as a boolean: null, false, 0, NaN and "" are false.
bool truthy(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) {
        const double d = v.get<double>();
        // NaN compares unequal to 0.0, so without the isnan test it would count as true.
        return d != 0.0 && !std::isnan(d);
    }
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    // Arrays and objects reach this line and count as true even when they are empty.
    return !v.is_null();
}

// All or nothing: one missing, non-numeric or non-finite field discards the whole rectangle. Zero
// and negative sizes are passed on as they are.
std::optional<ScreenRect> toRect(const nlohmann::json& v) {
    if (!v.is_object()) return std::nullopt;
    ScreenRect r;
    // Each key is paired with the address of its member, so a single loop body checks and stores
    // all four fields.
    for (auto [key, field] :
         {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}) {
        auto it = v.find(key);
        if (it == v.end() || !it->is_number()) return std::nullopt;
        *field = it->get<double>();
        if (!std::isfinite(*field)) return std::nullopt;
    }
    return r;
}

// Positions are two strings, not numbers: ["a", "b"] passes, while ["a"] and [1, 2] fail.
bool isPositionPair(const nlohmann::json& positions) {
    return isTextList(positions) && positions.size() == 2;
}

}  // namespace

// Reads the services once, at construction, so services installed later are not picked up.
// systemInfo must already be set because it is dereferenced here; a null bridge or browser is
// tolerated.
AdANE::AdANE(Clock& clock)
    : AdANE(clock, PlatformServices::current().extensionBridge,
            PlatformServices::current().systemInfo->manufacturer(), PlatformServices::current().browser) {}

AdANE::AdANE(Clock& clock, std::shared_ptr<ExtensionBridge> bridge, const std::string& manufacturer,
             std::shared_ptr<Browser> browser)
    : mClock(&clock), mBrowser(std::move(browser)) {
    // A case-sensitive search anywhere in the text. The platform flags keep their value even if
    // mIsSupported is cleared below, so callers that need the extension test both.
    mIsIOS = manufacturer.find("iOS") != std::string::npos;
    mIsAndroid = manufacturer.find("Android") != std::string::npos;
    mIsSupported = mIsIOS || mIsAndroid;
    if (mIsSupported && bridge) {
        mContext = bridge->createContext(EXTENSION_ID);
        if (mContext) {
            // The handler captures this raw pointer, which is why the destructor has to detach it.
            mContext->setStatusHandler(
                [this](const std::string& code, const std::string& level) { onStatus(code, level); });
        }
    }
    // Without a context there is nothing to call: treat the platform as unsupported.
    if (!mContext) mIsSupported = false;
}

AdANE::~AdANE() {
    // The context is shared and may live on in another holder; a handler left in place would then
    // call into a destroyed object.
    if (mContext) mContext->setStatusHandler(nullptr);
}

// Ids count up from 1 and are not handed out again after a removal. Adding the same callback twice
// makes two entries, and both are called.
int AdANE::addEventListener(const std::string& type, Listener listener, bool once) {
    const int id = mNextListenerId++;
    mListeners.push_back(ListenerEntry{id, type, std::move(listener), once});
    return id;
}

// An unknown or already removed id matches nothing and is ignored.
void AdANE::removeEventListener(int id) {
    std::erase_if(mListeners, [id](const ListenerEntry& e) { return e.id == id; });
}

// Works in two passes: matching callbacks are copied and once entries erased, and only then are
// the copies called. Listeners can therefore add or remove entries without disturbing the
// iteration, and a nested dispatch cannot call a once listener again. A listener removed during
// the calls still gets the current event; one added then waits for the next.
void AdANE::dispatch(const AdANEEvent& event) {
    std::vector<Listener> toCall;
    for (auto it = mListeners.begin(); it != mListeners.end();) {
        if (it->type != event.type) {
            ++it;
            continue;
        }
        toCall.push_back(it->listener);
        // erase returns the following entry, so the iterator must not be advanced again in that
        // case.
        it = it->once ? mListeners.erase(it) : it + 1;
    }
    for (auto& l : toCall) {
        // Calling an empty std::function throws, so empty listeners are skipped.
        if (l) l(event);
    }
}

nlohmann::json AdANE::callNative(const std::string& function, nlohmann::json arguments) {
    // The null answer reads as false in truthy and as no rectangle in toRect, so callers need no
    // separate check for a missing context.
    if (!mContext) return nullptr;
    return mContext->call(function, arguments);
}

// Common guard of the calls that need an existing banner. The pointer belongs to mAdMap, whose
// entries stay until this object is destroyed.
AdInfo* AdANE::created(const nlohmann::json& adName) {
    if (!mIsSupported || !adName.is_string()) return nullptr;
    auto it = mAdMap.find(adName.get<std::string>());
    return it == mAdMap.end() ? nullptr : it->second.get();
}

const AdInfo* AdANE::adInfo(const std::string& adName) const {
    auto it = mAdMap.find(adName);
    return it == mAdMap.end() ? nullptr : it->second.get();
}

bool AdANE::createBanner(const nlohmann::json& adName, const nlohmann::json& ids, double timeout) {
    if (!mIsSupported || !adName.is_string() || !isTextList(ids)) return false;
    const std::string name = adName.get<std::string>();
    // Creating a known name again succeeds without a native call and keeps the first timeout; the
    // new ids and timeout are ignored.
    if (mAdMap.contains(name)) return true;
    // The name is recorded only after a truthy answer, so a refused banner can be requested again.
    if (!truthy(callNative("CreateBanner", nlohmann::json::array({name, ids})))) return false;
    // A non-finite timeout becomes 0, which startTimer treats as no timeout. The AdInfo sits on
    // the heap because its timer callback holds its address.
    mAdMap.emplace(name,
                   std::make_unique<AdInfo>(name, std::isfinite(timeout) ? timeout : 0.0, *this, *mClock));
    return true;
}

bool AdANE::showBanner(const nlohmann::json& adName, const nlohmann::json& ids,
                       const nlohmann::json& positions, double timeout) {
    if (!mIsSupported || !adName.is_string()) return false;
    const std::string name = adName.get<std::string>();
    // ids and timeout matter only for a name not yet created; for a known banner they are ignored.
    if (!mAdMap.contains(name) && !createBanner(adName, ids, timeout)) return false;
    // The result is dropped on purpose of flow: malformed positions leave the placement alone and
    // the banner is still shown.
    if (!positions.is_null()) setPosition(adName, positions);
    callNative("ShowBanner", nlohmann::json::array({name}));
    mAdMap.at(name)->startTimer();
    return true;
}

bool AdANE::hideBanner(const nlohmann::json& adName) {
    AdInfo* info = created(adName);
    if (!info) return false;
    // Stopping the timer first keeps a hidden banner from reporting a timeout.
    info->stopTimer();
    callNative("HideBanner", nlohmann::json::array({info->adName()}));
    return true;
}

bool AdANE::setPosition(const nlohmann::json& adName, const nlohmann::json& positions) {
    AdInfo* info = created(adName);
    if (!info || !isPositionPair(positions)) return false;
    callNative("SetPosition", nlohmann::json::array({info->adName(), positions[0], positions[1]}));
    return true;
}

bool AdANE::pause(const nlohmann::json& adName) {
    AdInfo* info = created(adName);
    if (!info) return false;
    callNative("Pause", nlohmann::json::array({info->adName()}));
    return true;
}

bool AdANE::resume(const nlohmann::json& adName) {
    AdInfo* info = created(adName);
    if (!info) return false;
    callNative("Resume", nlohmann::json::array({info->adName()}));
    return true;
}

std::optional<ScreenRect> AdANE::getScreenRect() {
    if (!mIsSupported) return std::nullopt;
    return toRect(callNative("GetScreenRect", nlohmann::json::array({""})));
}

// Needs no created banner, unlike setPosition; the two position texts alone are sent.
std::optional<ScreenRect> AdANE::getAdScreenRect(const nlohmann::json& positions) {
    if (!mIsSupported || !isPositionPair(positions)) return std::nullopt;
    return toRect(callNative("GetAdScreenRect", nlohmann::json::array({positions[0], positions[1]})));
}

bool AdANE::openAppStore(const std::string& appStoreId) {
    if (!mIsSupported || !mIsIOS) return false;
    callNative("OpenAppStore", nlohmann::json::array({appStoreId}));
    return true;
}

bool AdANE::openWebView(const std::string& url, const std::string& title, const std::string& style) {
    // iOS without a context also takes the browser branch, since mIsSupported is false then.
    if (mIsSupported && mIsIOS) {
        callNative("OpenWebView", nlohmann::json::array({url, title, style}));
    } else if (mBrowser) {
        mBrowser->openUrl(url);
    }
    return true;
}

bool AdANE::iVersionLoad() {
    if (mIsSupported && mIsIOS) callNative("IVersionLoad", nlohmann::json::array({""}));
    return true;
}

bool AdANE::rateExecute(const std::string& appId, int day, int times, int remaindDay, bool debug) {
    if (!mIsSupported) return false;
    // The debug flag travels as the number 1 or 0, not as a JSON boolean.
    callNative("RateExecute", nlohmann::json::array({appId, day, times, remaindDay, debug ? 1 : 0}));
    return true;
}

bool AdANE::InitLineAd(const std::string& appId, const std::string& bannerId) {
    if (!mIsSupported) return false;
    callNative("InitLineAd", nlohmann::json::array({appId, bannerId}));
    return true;
}

bool AdANE::adMobNativeAdLoad(const std::string& unitID) {
    if (!mIsSupported) return false;
    callNative("AdMobNativeAdLoad", nlohmann::json::array({unitID}));
    return true;
}

bool AdANE::adMobNativeAdShow(const std::string& unitID, double x, double y, double width, double height,
                              double alpha, const std::string& color) {
    if (!mIsSupported) return false;
    // Truncates toward zero, so 12.9 becomes 12 and -3.7 becomes -3. NaN and infinity become 0
    // because converting them to an integer is undefined.
    auto whole = [](double v) -> long long { return std::isfinite(v) ? static_cast<long long>(v) : 0; };
    callNative("AdMobNativeAdShow", nlohmann::json::array({unitID, whole(x), whole(y), whole(width),
                                                           whole(height), alpha, color}));
    return true;
}

bool AdANE::adMobNativeAdHide(const std::string& unitID) {
    if (!mIsSupported) return false;
    callNative("AdMobNativeAdHide", nlohmann::json::array({unitID}));
    return true;
}

bool AdANE::adMobNativeAdSuppress(const std::string& unitID) {
    if (!mIsSupported) return false;
    callNative("AdMobNativeAdSuppress", nlohmann::json::array({unitID}));
    return true;
}

bool AdANE::adMobNativeAdResume(const std::string& unitID) {
    if (!mIsSupported) return false;
    callNative("AdMobNativeAdResume", nlohmann::json::array({unitID}));
    return true;
}

void AdANE::onStatus(const std::string& code, const std::string& level) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits at every tab and keeps empty pieces: "a\tb" gives "a" and "b", "a\t" gives "a" and
    // "". Even an empty level yields one field, so fields[0] below exists.
    for (;;) {
        const std::size_t tab = level.find('\t', from);
        fields.push_back(level.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    const std::string& adName = fields[0];
    std::optional<std::string> info;
    // Only exactly two fields carry an info message; "a\tb\tc" still names "a" but has no info.
    if (fields.size() == 2) info = fields[1];
    // A failure ends the wait just as an arrived ad does. The timer is stopped before the
    // listeners run, so a listener that shows the banner again starts a fresh timer that stays
    // running.
    if (code == AdANEEvent::RECEIVE_AD || code == AdANEEvent::RECEIVE_AD_FIRST ||
        code == AdANEEvent::RECEIVE_AD_FAILED) {
        auto it = mAdMap.find(adName);
        if (it != mAdMap.end()) it->second->stopTimer();
    }
    dispatch(AdANEEvent(code, adName, info));
}

void AdANE::onShowAdTimeout(const std::string& adName) {
    // With a context the timeout is handed to it as a status; otherwise onStatus is called
    // directly. The banner name serves as the level text.
    if (mContext) {
        mContext->dispatchStatus(AdANEEvent::SHOW_AD_TIMEOUT, adName);
    } else {
        onStatus(AdANEEvent::SHOW_AD_TIMEOUT, adName);
    }
}

}  // namespace talvane
