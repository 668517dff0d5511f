// The maker's own-app promotion settings. This part holds the fixed map from app name to App Store id and
// the address of this app's review page, which the option screens open.
#pragma once

#include <optional>
#include <string>

namespace talvane {

class MyAdConfig {
  public:
    static inline const std::string APP_STORE_HOST = "https://itunes.apple.com";
    static inline const std::string GOOGLE_PLAY_HOST = "https://play.google.com";
    // Package ids of the maker's apps: this prefix and the app's name.
    static inline const std::string PACKAGE_PREFIX = "com.veskaro.";

    // The App Store id of an app in the fixed map, or none.
    static std::optional<std::string> getAppStoreId(const std::string& appName);
    // The review page of the app: on iOS its App Store software page, on Android its Google Play details
    // page, elsewhere the maker's site followed by "/" and the name. On iOS a name without a store id gets
    // the maker's page too, so the button always leads somewhere.
    static std::string getReviewUrl(const std::string& appName);
    // The App Store software page of a store id.
    static std::string appStoreUrl(const std::string& appStoreId);
    // The Google Play web details page of a package id.
    static std::string googlePlayUrl(const std::string& packageId);
};

}  // namespace talvane
