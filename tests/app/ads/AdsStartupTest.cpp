// The ads through the real start-up on each platform: the extension's calls in order from launch to the
// menu, in the background and back; a popup's native ad near the bottom of a phone; an extension that
// answers nothing; and the menu with its three marked icons, drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdsFixture.hpp"
#include "app/startup/StartupFixture.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "common/ui/Popup.hpp"
#include "game/GameScene.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane::ads {
namespace {

// Boots the real Main over a fake platform and checks what the ads do from launch to the menu and
// beyond. bootOn() scripts the extension's answers, installs the fake services, then builds the
// canvas, stage and app. runToMenu() and frame() drive the app on, and the tests compare the calls
// recorded in `fake.context` with exact text or look at popup, icons and pixels. The platform,
// services and ad rotations are shared by the whole program, so a test that boots twice must
// destroy the app, reset the fixture and clear the ad state between rounds.
class AdsStartup : public StartupFixture {
  protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Clearing comes after the base set-up, so any services or platform installed there are
        // dropped and bootOn() starts from nothing.
        resetAdState();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        Popup::resetShared();
        resetAdState();
    }
    // A phone of 640 x 960 pixels whose banner takes the bottom 100 (when the extension says so), or the
    // desktop window of the start-up tests.
    void bootOn(const std::string& platform, bool extensionAnswers = true) {
        // Answers are looked up by function name, so they must be in place before the app is built
        // and asks for them. The banner starts at 860 and is 100 high, which ends exactly at the
        // screen's 960.
        if (extensionAnswers) {
            fake.context->results["GetScreenRect"] = {{"x", 0}, {"y", 0}, {"width", 640}, {"height", 960}};
            fake.context->results["GetAdScreenRect"] = {
                {"x", 0}, {"y", 860}, {"width", 640}, {"height", 100}};
            fake.context->results["CreateBanner"] = true;
        }
        SharedObject::setLocation(":memory:");
        GetText::init("ja", TALVANE_ASSET_DIR);
        // Installing replaces the whole set of services and the simulated platform, so it has to
        // come before Main is constructed and added to the stage.
        fake.install(platform, gameCenter);
        sound = std::make_shared<RecordingAudioOutput>();
        SoundManager::setOutput(sound);
        canvas = std::make_unique<OffscreenCanvas>(WINDOW_W, WINDOW_H - 50, 320.0f,
                                                   std::string(TALVANE_ASSET_DIR) + "/fonts");
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        stage = std::make_shared<Stage>(320.0f, 480.0f);
        app = std::make_unique<Main>(
            clock, DisplayMain::Sources{TALVANE_ASSET_DIR, std::make_shared<SdlImageDecoder>()});
        app->addedToStage(stage);
        resize(WINDOW_W, WINDOW_H);
    }

    FakePlatform fake;
};

TEST_F(AdsStartup, FromLaunchToTheMenuAndThroughTheBackgroundTheExtensionHearsThisInOrder) {
    struct Case {
        std::string platform;
        const TalvaneAdConfig::PlatformIds& ids;
        bool versionCheck;  // the update check exists on iOS only
    };
    for (const Case& c : {Case{DeviceInfo::IOS, TalvaneAdConfig::IOS_IDS(), true},
                          Case{DeviceInfo::ANDROID, TalvaneAdConfig::ANDROID_IDS(), false}}) {
        SCOPED_TRACE(c.platform);
        // A new FakePlatform brings its own bridge, context and browser, so calls recorded for the
        // previous platform cannot leak into this comparison.
        fake = FakePlatform{};
        bootOn(c.platform);
        ASSERT_TRUE(runToMenu());
        for (int i = 0; i < 10; ++i)
            frame();
        // The whole list is compared, so an extra, missing or reordered call fails. Each entry is
        // the function name, a space and compact JSON. CreateBanner's second argument is itself an
        // array: the inner braces hold five strings, which nlohmann::json builds as a nested list.
        std::vector<std::string> expected = {
            R"(GetScreenRect [""])",
            R"(GetAdScreenRect ["CENTER","BOTTOM"])",
            "InitLineAd " + nlohmann::json::array({c.ids.lineAppId, c.ids.lineBannerId}).dump(),
            "CreateBanner " + nlohmann::json::array({"amazon",
                                                     {c.ids.amazonAppId, c.ids.amazonSlotId,
                                                      c.ids.adMobBanner1, c.ids.adMobBanner2, "no"}})
                                  .dump(),
            R"(SetPosition ["amazon","CENTER","BOTTOM"])",
            R"(ShowBanner ["amazon"])",
            R"(RateExecute ["918273645",1,5,1,0])",
        };
        if (c.versionCheck) expected.push_back(R"(IVersionLoad [""])");
        EXPECT_EQ(fake.calls(), expected);
        // The banner leaves 860 of the 960 pixels, and at two pixels per unit that is 430 units.
        EXPECT_EQ(MultipleScreenSizeHelper::appRect().height, 430.0);

        // The count so far serves as a starting index, so calls(shown) returns just what the trip
        // to the background added.
        const std::size_t shown = fake.context->calls.size();
        app->onActivation(false);
        app->onActivation(true);
        EXPECT_EQ(fake.calls(shown),
                  (std::vector<std::string>{R"(Pause ["amazon"])", R"(Resume ["amazon"])"}));
        // The app is destroyed first, while the services and shared instances it was built on are
        // still installed.
        app.reset();
        reset();
        resetAdState();
    }
}

TEST_F(AdsStartup, APopupNearTheBottomOfAnIPhoneMovesUpSoItsNativeAdFitsWith7UnitsToSpare) {
    for (const std::string& platform : {DeviceInfo::IOS, DeviceInfo::ANDROID}) {
        SCOPED_TRACE(platform);
        fake = FakePlatform{};
        bootOn(platform);
        ASSERT_TRUE(runToMenu());
        const std::size_t before = fake.context->calls.size();
        auto popup = std::make_shared<Popup>("新しいゲーム", "よろしいですか?", Popup::MODE_OKCANCEL);
        popup->show(0.9f);
        popup->hide();
        if (platform == DeviceInfo::ANDROID) {
            EXPECT_TRUE(fake.calls(before).empty()) << "no native ads on Android";
        } else {
            // Two pixels per unit on this phone: the app area is 320 x 430 units.
            const float w = popup->background()->rectWidth(), h = popup->background()->rectHeight();
            // The pivot lies at y, so y minus pivotY is the popup's top edge and adding the height
            // gives its bottom. With an ad of 115 units and the 7 to spare, the bottom must be 430
            // - 122 = 308.
            const float bottom = popup->y() - popup->pivotY() + h;
            EXPECT_NEAR(bottom + 115 + 7, 430.0f, 1e-3);
            const std::string unit = TalvaneAdConfig::IOS_IDS().nativePopupModal;
            // Positions are sent in pixels, twice the units. The left edge is centred on 160, half
            // of the 320-unit width, and a bottom of 308 becomes 616. lround yields whole numbers,
            // so the JSON text reads 616 and not 616.0. The height of 230 pixels is the 115 units
            // above.
            const nlohmann::json shown =
                nlohmann::json::array({unit, std::lround((160 - w / 2) * 2), std::lround(bottom * 2),
                                       std::lround(w * 2), 230, 0.7, "000080"});
            // Hiding is followed by a second load of the same unit, so one show and hide makes
            // four calls.
            EXPECT_EQ(fake.calls(before),
                      (std::vector<std::string>{
                          "AdMobNativeAdLoad [\"" + unit + "\"]", "AdMobNativeAdShow " + shown.dump(),
                          "AdMobNativeAdHide [\"" + unit + "\"]", "AdMobNativeAdLoad [\"" + unit + "\"]"}));
            // Checks the rounded pixels as sent: 616 + 230 = 846, which is 423 units.
            EXPECT_EQ(shown[2].get<long>() + 230, (430 - 7) * 2);
        }
        app.reset();
        reset();
        resetAdState();
    }
}

TEST_F(AdsStartup, AnExtensionThatAnswersNothingLeavesTheAppUsable) {
    // With nothing scripted, the screen sizes and the result of CreateBanner stay unanswered.
    bootOn(DeviceInfo::IOS, false);
    ASSERT_TRUE(runToMenu());
    EXPECT_TRUE(fake.callsStartingWith("ShowBanner").empty()) << "no banner was created";
    EXPECT_EQ(menu()->myAdIcons().size(), 3u);
    app->onActivation(false);
    app->onActivation(true);
    // Another 750 frames pass after the return from the background, so the tap on the start button
    // tests an app that has been running for a while.
    for (int i = 0; i < 30 * 25; ++i)
        frame();
    EXPECT_TRUE(fake.callsStartingWith("Pause").empty());
    const Point start = centreOf("startButtonMC");
    tap(start.x, start.y);
    for (int i = 0; i < 40; ++i)
        frame();
    // The cast gives null for another kind of scene, so this proves that the tap really led into
    // the game.
    EXPECT_NE(dynamic_cast<GameScene*>(SceneManager::instance().currentScene().get()), nullptr);
}

TEST_F(AdsStartup, TheMenuShowsThreeMarkedIconsOfThePromotedApps) {
    bootOn("Linux", false);
    ASSERT_TRUE(runToMenu());
    for (int i = 0; i < 10; ++i)
        frame();
    ASSERT_EQ(menu()->myAdIcons().size(), 3u);
    ASSERT_TRUE(canvas->render(*stage, true));
    // Bounds are in stage units and the canvas is read in pixels, so each sample point is
    // multiplied by this scale.
    const float s = canvas->pixelScale();
    for (const auto& icon : menu()->myAdIcons()) {
        SCOPED_TRACE(icon->ad()->name);
        ASSERT_TRUE(icon->icon());
        const Rectangle b = icon->icon()->getBounds(stage.get());
        const Rectangle mark = icon->badge()->getBounds(stage.get());
        // The badge's dark plate in the corner, the icon's colours in its middle.
        const uint32_t plate =
            canvas->pixel(static_cast<int>((mark.x + 1) * s), static_cast<int>((mark.bottom() - 1) * s));
        // Adds the three colour channels, at most 765, and ignores the top byte. A grey of
        // 0x202020 gives 96 and passes, while white fails.
        EXPECT_LT((plate >> 16 & 0xFF) + (plate >> 8 & 0xFF) + (plate & 0xFF), 200u);
        EXPECT_GT(mark.width, 10.0f);
        EXPECT_GT(b.width, 50.0f);
    }
    std::string error;
    const std::filesystem::path out = std::filesystem::path(TALVANE_BINARY_DIR) / "menu-myad.png";
    EXPECT_TRUE(PictureFile::savePng(canvas->picture(), out.string(), error)) << error;

    // A taller screen moves the items down in proportion; the icons stay centred on their slots.
    resize(432, 918);
    // The slots' centre is at 419.15 on a height of 480 and scales with the app area: a height of
    // 600 would give a ratio of 1.25 and a centre near 523.9.
    const float ratio = static_cast<float>(MultipleScreenSizeHelper::appRect().height) / 480;
    for (const auto& icon : menu()->myAdIcons()) {
        // Measures the face, the button's first child, because the badge may reach past it and
        // shift the centre of the whole button.
        const Rectangle face = icon->icon()->getChildAt(0)->getBounds(stage.get());
        EXPECT_NEAR(face.y + face.height / 2, 419.15f * ratio, 0.5f) << icon->ad()->name;
    }
}

}  // namespace
}  // namespace talvane::ads
