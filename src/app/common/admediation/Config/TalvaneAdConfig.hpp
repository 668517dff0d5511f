// This app's ad-network ids, one set for iOS and one for Android: the "amazon" banner's list (Amazon
// application and slot ids, two AdMob banner units, the test flag), the LINE ids, and the two AdMob native
// placements (below a modal popup, below the game-result popup).
#pragma once

#include <string>

#include "common/admediation/Config/AdConfig.hpp"

namespace talvane {

class TalvaneAdConfig : public AdConfig {
  public:
    static inline const std::string BANNER_AMAZON = "amazon";
    // "testmode" would put the banner network in test mode.
    static inline const std::string TEST_FLAG_OFF = "no";

    struct PlatformIds {
        std::string amazonAppId;   // UUID text
        std::string amazonSlotId;  // UUID text
        std::string adMobBanner1;  // AdMob unit ids: "ca-app-pub-", 16 digits, "/", 10 digits
        std::string adMobBanner2;
        std::string lineAppId;     // 8 digits
        std::string lineBannerId;  // 6 digits on iOS, "0" on Android
        std::string nativePopupModal;
        std::string nativeGameEnd;
    };
    static const PlatformIds& IOS_IDS();
    static const PlatformIds& ANDROID_IDS();

    // The ids of the platform the app runs on (DeviceInfo): iOS's on iOS, Android's anywhere else.
    TalvaneAdConfig();
    explicit TalvaneAdConfig(bool forIOS);

    // Native placements of the platform the app runs on now.
    static std::string NATIVE_AD_POPUP_MODAL();
    static std::string NATIVE_AD_GAME_END();

  protected:
    void setIds(bool forIOS);
};

}  // namespace talvane
