// The ad mediation and the native-ad manager against the recording extension: what reaches the extension,
// in order, on iOS, Android and the desktop; the ids in their documented forms; a banner the extension
// never answers.
#include <gtest/gtest.h>

#include <regex>

#include "AdsFixture.hpp"
#include "common/Common.hpp"
#include "common/admediation/AdMediation.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "platform/time/Clock.hpp"

namespace talvane::ads {
namespace {

// Runs the mediation against a recorded extension and a clock moved by hand, so a 20 s timeout
// takes no real time. The mediation and the ad state are process-wide, hence the same resets
// before and after each test.
class Mediation : public ::testing::Test {
  protected:
    void SetUp() override {
        Common::reset();
        resetAdState();
    }
    void TearDown() override {
        Common::reset();
        resetAdState();
    }
    // The app on `platform` with its ad mediation reachable through Common.
    AdMediation& make(const std::string& platform) {
        fake.install(platform);
        Common::adMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), clock);
        return *Common::adMediation;
    }
    // Builds the expected call in the recorder's form, the name followed by its arguments as JSON:
    // CreateBanner ["amazon",[app id, slot id, banner 1, banner 2,"no"]]. The order of the ids is
    // part of what is checked.
    static std::string createBanner(const TalvaneAdConfig::PlatformIds& ids) {
        return "CreateBanner " +
               nlohmann::json::array(
                   {"amazon", {ids.amazonAppId, ids.amazonSlotId, ids.adMobBanner1, ids.adMobBanner2, "no"}})
                   .dump();
    }

    Clock clock;
    FakePlatform fake;
};

TEST_F(Mediation, OnAPhoneStartShowsTheAmazonBannerAtTheBottomOnceAndFollowsTheApp) {
    struct Case {
        std::string platform;
        const TalvaneAdConfig::PlatformIds& ids;
    };
    for (const Case& c : {Case{DeviceInfo::IOS, TalvaneAdConfig::IOS_IDS()},
                          Case{DeviceInfo::ANDROID, TalvaneAdConfig::ANDROID_IDS()}}) {
        SCOPED_TRACE(c.platform);
        // A new fake drops the calls of the previous platform, so the indexes below count from
        // zero again.
        fake = FakePlatform{};
        // The extension has to answer true here for the banner to count as created; without it no
        // ShowBanner follows, as the silent case in a later test shows.
        fake.context->results["CreateBanner"] = true;
        AdMediation& ads = make(c.platform);
        ads.setAds();
        ads.pause();
        Common::notifyActivation(false);
        EXPECT_TRUE(fake.calls().empty()) << "nothing before start";

        ads.start();
        const std::vector<std::string> started = {
            "InitLineAd " + nlohmann::json::array({c.ids.lineAppId, c.ids.lineBannerId}).dump(),
            createBanner(c.ids),
            R"(SetPosition ["amazon","CENTER","BOTTOM"])",
            R"(ShowBanner ["amazon"])",
        };
        // The whole list is compared, so the order counts too: the banner is created, then placed,
        // and only then shown.
        EXPECT_EQ(fake.calls(), started);
        ads.start();
        EXPECT_EQ(fake.calls().size(), started.size()) << "a second start changes nothing";

        Common::notifyActivation(false);
        Common::notifyActivation(true);
        // On a started mediation setAds() hides the banner, places it and shows it again, without
        // a second CreateBanner.
        ads.setAds();
        // The four start calls are skipped, leaving one Pause and one Resume from the two
        // notifications and three calls from setAds().
        EXPECT_EQ(fake.calls(started.size()),
                  (std::vector<std::string>{
                      R"(Pause ["amazon"])", R"(Resume ["amazon"])", R"(HideBanner ["amazon"])",
                      R"(SetPosition ["amazon","CENTER","BOTTOM"])", R"(ShowBanner ["amazon"])"}));
        EXPECT_EQ(ads.currentAdName(), "amazon");
        // This platform's mediation is dropped before the next round replaces the fake.
        Common::adMediation.reset();
    }
}

// start() leaves isStart() false here, so the later setAds() and the activation change have
// nothing to act on.
TEST_F(Mediation, OnTheDesktopStartDoesNothing) {
    AdMediation& ads = make("Linux");
    ads.start();
    ads.setAds();
    Common::notifyActivation(false);
    EXPECT_FALSE(ads.isStart());
    EXPECT_FALSE(ads.currentAdName());
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_TRUE(fake.bridge->requested.empty()) << "no extension is looked for";
}

TEST_F(Mediation, ABannerTheExtensionNeverAnswersStaysAndNothingElseIsTried) {
    // The extension answers nothing at all: the banner is never created, and nothing fails.
    AdMediation& silent = make(DeviceInfo::IOS);
    silent.start();
    Common::notifyActivation(false);
    EXPECT_EQ(fake.callsStartingWith("ShowBanner").size(), 0u);
    EXPECT_EQ(fake.callsStartingWith("Pause").size(), 0u) << "no created banner to pause";
    // Being started does not depend on having a banner.
    EXPECT_TRUE(silent.isStart());

    // Created but never sent an ad: one timeout after 20 s, ignored; the banner stays.
    fake = FakePlatform{};
    fake.context->results["CreateBanner"] = true;
    AdMediation& waiting = make(DeviceInfo::IOS);
    int timeouts = 0;
    // Listening begins before start(), so a timeout cannot slip by uncounted.
    waiting.getAdANE().addEventListener(AdANEEvent::SHOW_AD_TIMEOUT, [&](const AdANEEvent& e) {
        ++timeouts;
        EXPECT_EQ(e.adName, "amazon");
    });
    waiting.start();
    const std::size_t afterStart = fake.context->calls.size();
    // The two steps straddle the limit: 19.9 s is still short of 20 s, and 20.1 s is past it.
    clock.advance(19.9);
    EXPECT_EQ(timeouts, 0);
    clock.advance(0.2);
    EXPECT_EQ(timeouts, 1);
    // At 80.1 s three more periods of 20 s have gone by, so a repeating timer would have raised
    // the count.
    clock.advance(60);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(fake.calls(afterStart).empty()) << "no hide, no other network";
    // A reported failure after the timeout is ignored as well: no call goes out and the current ad
    // stays "amazon".
    fake.context->dispatchStatus(AdANEEvent::RECEIVE_AD_FAILED, "amazon");
    EXPECT_TRUE(fake.calls(afterStart).empty());
    EXPECT_EQ(waiting.currentAdName(), "amazon");
}

TEST_F(Mediation, NativeAdsReachTheExtensionOnIOSOnlyWhileAndroidStillHasItsBanner) {
    for (const std::string& platform : {DeviceInfo::IOS, DeviceInfo::ANDROID}) {
        SCOPED_TRACE(platform);
        fake = FakePlatform{};
        fake.context->results["CreateBanner"] = true;
        make(platform).start();
        const std::size_t afterStart = fake.context->calls.size();
        NativeAdManager& manager = NativeAdManager::i();
        manager.nativeAdLoad("unit");
        // The fractions tell truncation from rounding: 20.6 must arrive as 20, not 21, and 300.5
        // as 300. The 0.7 keeps its fraction, and the colour travels as text, so its leading zeros
        // survive.
        manager.nativeAdShow("unit", 10.4, 20.6, 300.5, 230, 0.7, "000080");
        manager.nativeAdHide("unit");
        manager.nativeAdSuppress("unit");
        manager.nativeAdResume("unit");
        if (platform == DeviceInfo::IOS) {
            EXPECT_EQ(fake.calls(afterStart),
                      (std::vector<std::string>{R"(AdMobNativeAdLoad ["unit"])",
                                                R"(AdMobNativeAdShow ["unit",10,20,300,230,0.7,"000080"])",
                                                R"(AdMobNativeAdHide ["unit"])",
                                                R"(AdMobNativeAdSuppress ["unit"])",
                                                R"(AdMobNativeAdResume ["unit"])"}));
        } else {
            EXPECT_TRUE(fake.calls(afterStart).empty());
            // Counted over all calls, including start(), this shows that the extension does answer
            // on Android, so the silence above belongs to the native ads alone.
            EXPECT_EQ(fake.callsStartingWith("ShowBanner").size(), 1u) << "the banner works";
        }
        Common::adMediation.reset();
    }
}

TEST_F(Mediation, TheIdsHaveTheirDocumentedFormsAndDifferByPlatform) {
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::regex adMob("ca-app-pub-[0-9]{16}/[0-9]{10}");
    const std::regex eightDigits("[0-9]{8}");
    const auto& ios = TalvaneAdConfig::IOS_IDS();
    const auto& android = TalvaneAdConfig::ANDROID_IDS();
    for (const auto* ids : {&ios, &android}) {
        EXPECT_TRUE(std::regex_match(ids->amazonAppId, uuid)) << ids->amazonAppId;
        EXPECT_TRUE(std::regex_match(ids->amazonSlotId, uuid)) << ids->amazonSlotId;
        for (const std::string& unit :
             {ids->adMobBanner1, ids->adMobBanner2, ids->nativePopupModal, ids->nativeGameEnd}) {
            EXPECT_TRUE(std::regex_match(unit, adMob)) << unit;
            // 38 is the length the pattern implies: 11 for "ca-app-pub-", 16 digits, the slash and
            // 10 digits.
            EXPECT_EQ(unit.size(), 38u);
        }
        EXPECT_TRUE(std::regex_match(ids->lineAppId, eightDigits));
    }
    // Checked outside the loop because the platforms differ: six digits on iOS, a plain "0" on
    // Android.
    EXPECT_TRUE(std::regex_match(ios.lineBannerId, std::regex("[0-9]{6}")));
    EXPECT_EQ(android.lineBannerId, "0");
    EXPECT_NE(ios.amazonAppId, android.amazonAppId);
    EXPECT_NE(ios.nativeGameEnd, android.nativeGameEnd);
    EXPECT_NE(ios.nativePopupModal, ios.nativeGameEnd);

    const TalvaneAdConfig config(true);
    EXPECT_EQ(config.getIds("AMAZON"), config.getIds("amazon")) << "names match in lower case";
    // Two empty results would also compare equal above, so this makes sure there is a list, and
    // stops the test before back() is called on nothing.
    ASSERT_TRUE(config.getIds("amazon"));
    EXPECT_EQ(config.getIds("amazon")->back(), "no") << "not in test mode";
    // "admob" has no list of its own; its banner ids travel inside the "amazon" one.
    EXPECT_FALSE(config.getIds("admob"));
    // The timeout test's steps of 19.9 s and 0.2 s rest on this value.
    EXPECT_DOUBLE_EQ(config.getTimeout(), 20.0);

    // These two ids take no platform argument; they follow whichever platform is installed when
    // they are asked for.
    fake.install(DeviceInfo::ANDROID);
    EXPECT_EQ(TalvaneAdConfig::NATIVE_AD_GAME_END(), android.nativeGameEnd);
    fake.install(DeviceInfo::IOS);
    EXPECT_EQ(TalvaneAdConfig::NATIVE_AD_POPUP_MODAL(), ios.nativePopupModal);
}

}  // namespace
}  // namespace talvane::ads
