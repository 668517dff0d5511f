// MyAdConfig: store ids and store-page addresses.
#include "common/admediation/Config/MyAdConfig.hpp"

#include <map>

#include "Config.hpp"
#include "common/DeviceInfo.hpp"

namespace talvane {

// Builds the address of an app's store page from its name. getReviewUrl chooses by device: iOS
// goes through getAppStoreId and appStoreUrl, Android through googlePlayUrl, and whatever neither
// answers ends at the maker's site. The id map is built on the first lookup and stays constant.
std::optional<std::string> MyAdConfig::getAppStoreId(const std::string& appName) {
    static const std::map<std::string, std::string> ids = {{Config::APP_NAME, Config::APP_STORE_ID}};
    const auto it = ids.find(appName);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

std::string MyAdConfig::appStoreUrl(const std::string& appStoreId) {
    return APP_STORE_HOST + "/WebObjects/MZStore.woa/wa/viewSoftware?id=" + appStoreId + "&mt=8";
}

std::string MyAdConfig::googlePlayUrl(const std::string& packageId) {
    return GOOGLE_PLAY_HOST + "/store/apps/details?id=" + packageId;
}

std::string MyAdConfig::getReviewUrl(const std::string& appName) {
    const DeviceInfo& device = DeviceInfo::i();
    if (device.isIOS()) {
        // A name without an id returns nothing here and drops through to the last line.
        if (auto id = getAppStoreId(appName)) return appStoreUrl(*id);
    } else if (device.isAndroid()) {
        return googlePlayUrl(PACKAGE_PREFIX + appName);
    }
    return Config::MAKER_SITE_URL + "/" + appName;
}

}  // namespace talvane
