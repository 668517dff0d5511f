// TalvaneAdConfig: the id values of this app.
#include "common/admediation/Config/TalvaneAdConfig.hpp"

#include "common/DeviceInfo.hpp"

namespace talvane {

const TalvaneAdConfig::PlatformIds& TalvaneAdConfig::IOS_IDS() {
    // The values fill PlatformIds by position. All fields are strings, so a swapped pair still
    // compiles: keep this order and that of ANDROID_IDS in step with the struct.
    static const PlatformIds ids{
        "5b2f8c1e-7a4d-4e93-b6a0-3c9d1e8f2a47",
        "d41c7e90-2b6f-4a18-9e3d-8f05a7c2b61e",
        "ca-app-pub-4817263059184736/2093847561",
        "ca-app-pub-4817263059184736/5718293046",
        "20815473",
        "604182",
        "ca-app-pub-4817263059184736/8392017465",
        "ca-app-pub-4817263059184736/1647382950",
    };
    return ids;
}

const TalvaneAdConfig::PlatformIds& TalvaneAdConfig::ANDROID_IDS() {
    static const PlatformIds ids{
        "9e6a3d27-c5b1-4f08-a274-6d1b9f3e0c85",
        "2f7b0e64-9a3c-4d51-8b2e-e1c6a49d7f30",
        "ca-app-pub-4817263059184736/3928174650",
        "ca-app-pub-4817263059184736/7461029385",
        "20815491",
        "0",
        "ca-app-pub-4817263059184736/6205938174",
        "ca-app-pub-4817263059184736/9083746152",
    };
    return ids;
}

// The platform is read once, here; the lists stored by setIds do not change afterwards.
TalvaneAdConfig::TalvaneAdConfig() : TalvaneAdConfig(DeviceInfo::i().isIOS()) {}

TalvaneAdConfig::TalvaneAdConfig(bool forIOS) {
    setIds(forIOS);
}

void TalvaneAdConfig::setIds(bool forIOS) {
    const PlatformIds& ids = forIOS ? IOS_IDS() : ANDROID_IDS();
    // The order matters: AdMediation::setAds passes this list on as a plain array without field
    // names. It also looks the list up by the same BANNER_AMAZON constant.
    putIds(BANNER_AMAZON,
           {ids.amazonAppId, ids.amazonSlotId, ids.adMobBanner1, ids.adMobBanner2, TEST_FLAG_OFF});
    putLineIds(ids.lineAppId, ids.lineBannerId);
}

std::string TalvaneAdConfig::NATIVE_AD_POPUP_MODAL() {
    // Asks DeviceInfo on every call and uses no instance, so an object built with an explicit
    // forIOS has no influence on the placement returned.
    return (DeviceInfo::i().isIOS() ? IOS_IDS() : ANDROID_IDS()).nativePopupModal;
}

std::string TalvaneAdConfig::NATIVE_AD_GAME_END() {
    return (DeviceInfo::i().isIOS() ? IOS_IDS() : ANDROID_IDS()).nativeGameEnd;
}

}  // namespace talvane
