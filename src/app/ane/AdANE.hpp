// The bridge to the app's ad extension "com.veskaro.ane.AdANE": banners, native ads, the App Store sheet, the
// in-app browser, the rating prompt and the version notice. Every call checks its arguments and the platform
// first and answers false or none without reaching the extension; only iOS and Android have it. Status
// events of the extension become AdANEEvent events for the listeners.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ane/AdANEEvent.hpp"
#include "ane/AdInfo.hpp"
#include "platform/services/ScreenRect.hpp"

namespace talvane {

class Browser;
class Clock;
class ExtensionBridge;
class ExtensionContext;

class AdANE {
  public:
    static inline const std::string EXTENSION_ID = "com.veskaro.ane.AdANE";
    using Listener = std::function<void(const AdANEEvent&)>;

    // Uses the installed platform services (bridge, maker text, browser). The clock runs the show timers and
    // must outlive this object.
    explicit AdANE(Clock& clock);
    AdANE(Clock& clock, std::shared_ptr<ExtensionBridge> bridge, const std::string& manufacturer,
          std::shared_ptr<Browser> browser);
    AdANE(const AdANE&) = delete;
    AdANE& operator=(const AdANE&) = delete;
    ~AdANE();

    // Listeners for one event type; `once` listeners are dropped before their first call. Returns an id
    // for removeEventListener.
    int addEventListener(const std::string& type, Listener listener, bool once = false);
    void removeEventListener(int id);

    // Banners. Names and ids are texts (anything else: false); positions are [horizontal, vertical].
    bool createBanner(const nlohmann::json& adName, const nlohmann::json& ids, double timeout);
    bool showBanner(const nlohmann::json& adName, const nlohmann::json& ids = nullptr,
                    const nlohmann::json& positions = nullptr, double timeout = 0.0);
    bool hideBanner(const nlohmann::json& adName);
    bool setPosition(const nlohmann::json& adName, const nlohmann::json& positions);
    bool pause(const nlohmann::json& adName);
    bool resume(const nlohmann::json& adName);

    // Screen rectangles in pixels; none without the extension or when it answers no rectangle.
    std::optional<ScreenRect> getScreenRect();
    std::optional<ScreenRect> getAdScreenRect(const nlohmann::json& positions);

    bool openAppStore(const std::string& appStoreId);
    // iOS: the in-app browser. Elsewhere the system browser opens the address. Always true.
    bool openWebView(const std::string& url, const std::string& title = "",
                     const std::string& style = "White");
    bool iVersionLoad();
    bool rateExecute(const std::string& appId, int day, int times, int remaindDay, bool debug);
    bool InitLineAd(const std::string& appId, const std::string& bannerId);

    bool adMobNativeAdLoad(const std::string& unitID);
    // x, y, width and height in pixels (passed as whole numbers); colour as six hex digits.
    bool adMobNativeAdShow(const std::string& unitID, double x, double y, double width, double height,
                           double alpha = 1.0, const std::string& color = "000000");
    bool adMobNativeAdHide(const std::string& unitID);
    bool adMobNativeAdSuppress(const std::string& unitID);
    bool adMobNativeAdResume(const std::string& unitID);

    // A status event of the extension (code, level text "name\tinfo").
    void onStatus(const std::string& code, const std::string& level);
    // The show timer of the banner fired.
    void onShowAdTimeout(const std::string& adName);

    bool isSupported() const { return mIsSupported; }
    bool isIOS() const { return mIsIOS; }
    bool isAndroid() const { return mIsAndroid; }
    const AdInfo* adInfo(const std::string& adName) const;

  private:
    nlohmann::json callNative(const std::string& function, nlohmann::json arguments);
    AdInfo* created(const nlohmann::json& adName);
    void dispatch(const AdANEEvent& event);

    struct ListenerEntry {
        int id;
        std::string type;
        Listener listener;
        bool once;
    };

    Clock* mClock;
    std::shared_ptr<Browser> mBrowser;
    bool mIsIOS = false;
    bool mIsAndroid = false;
    bool mIsSupported = false;
    std::shared_ptr<ExtensionContext> mContext;
    std::map<std::string, std::unique_ptr<AdInfo>> mAdMap;
    std::vector<ListenerEntry> mListeners;
    int mNextListenerId = 1;
};

}  // namespace talvane
