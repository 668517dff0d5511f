// Screen sizing around the ad band (with and without the bridge), the density buckets, the placing of the
// native root, and the platform family of DeviceInfo.
#include <gtest/gtest.h>

#include <memory>

#include "ane/AdANE.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "platform/services/RecordingBrowser.hpp"
#include "platform/services/RecordingExtensionBridge.hpp"
#include "platform/time/Clock.hpp"

namespace talvane {
namespace {

using Sizing = MultipleScreenSizeHelper;

// Stands in for the display root and has just the four setters the sizing calls. The -1 defaults
// match no position or scale expected below, so a setter that was not called shows up as a failed
// check.
struct Root {
    float x = -1, y = -1, sx = -1, sy = -1;
    void setX(float v) { x = v; }
    void setY(float v) { y = v; }
    void setScaleX(float v) { sx = v; }
    void setScaleY(float v) { sy = v; }
};

// Builds an environment of callbacks that capture the rectangle and dpi by value, so they stay
// valid after this function returns. The colour goes out through the caller's pointer, which has
// to outlive every sizing run with this environment. Without a pointer setStageColor stays empty,
// so the sizing has to cope with an unset callback.
Sizing::Environment desktop(ScreenRect stage, double dpi, std::uint32_t* color = nullptr) {
    Sizing::Environment env;
    env.stageRect = [stage] { return stage; };
    env.screenDpi = [dpi] { return dpi; };
    if (color) env.setStageColor = [color](std::uint32_t c) { *color = c; };
    return env;
}

// With a bridge set, the screen and the band come from the bridge's two rectangles. 960 minus the
// band's 100 leaves 860 pixels for the app, the scale is 640 / 320 = 2, and dividing by it gives
// an app area of 320 x 430 units.
TEST(ScreenSizeTest, TheBridgeBandIsTakenFromTheBottomOfTheBridgeScreen) {
    Clock clock;
    auto bridge = std::make_shared<RecordingExtensionBridge>();
    auto context = bridge->provide(AdANE::EXTENSION_ID);
    // Canned answers, keyed by the name of the native function. They are looked up through the
    // same context that later lists the calls made.
    context->results["GetScreenRect"] = {{"x", 0}, {"y", 0}, {"width", 640}, {"height", 960}};
    context->results["GetAdScreenRect"] = {{"x", 0}, {"y", 860}, {"width", 640}, {"height", 100}};
    AdANE ane(clock, bridge, "Adobe iOS", std::make_shared<RecordingBrowser>());
    // The 999 x 999 stage is a decoy: if the sizing read the stage in place of the bridge, the
    // expected rectangles below would not come out.
    Sizing::Environment env = desktop({0, 0, 999, 999}, 160);
    env.adANE = &ane;
    Sizing::setEnvironment(env);
    Root root;
    ASSERT_TRUE(Sizing::initScreenSize(root, Sizing::AD_BOTTOM));
    EXPECT_EQ(Sizing::appScreenRect(), (ScreenRect{0, 0, 640, 860}));
    EXPECT_DOUBLE_EQ(Sizing::contentScaleFactor(), 2.0);
    // The aspect is height over width of the app area without the band: 860 / 640 = 1.34375.
    EXPECT_DOUBLE_EQ(Sizing::aspect(), 1.34375);
    EXPECT_EQ(Sizing::appRect(), (ScreenRect{0, 0, 320, 430}));
    EXPECT_EQ(Sizing::adScreenRect(), (ScreenRect{0, 860, 640, 100}));
    // AD_BOTTOM reaches the bridge as a horizontal and a vertical alignment, in that order.
    EXPECT_EQ(context->callsOf("GetAdScreenRect")[0].arguments, nlohmann::json::array({"CENTER", "BOTTOM"}));
    EXPECT_FLOAT_EQ(root.sx, 2.0f);
    EXPECT_FLOAT_EQ(root.sy, 2.0f);
    EXPECT_EQ(Sizing::getAdPosition(), "ad bottom");
}

// At 160 dpi one dp is one pixel, so the band is 50 pixels high. The app area gets 480 - 50 = 430,
// and the band starts at 20 + 430 = 450, because the stage's own offset of 10, 20 is kept in both
// rectangles.
TEST(ScreenSizeTest, WithoutTheBridgeAFiftyDpBandLiesAlongTheBottomOfTheStage) {
    // Starts white so that the black expected at the end proves the colour callback ran.
    std::uint32_t color = 0xffffff;
    Sizing::setEnvironment(desktop({10, 20, 320, 480}, 160, &color));
    // Passed as a shared_ptr here and as a plain object in the other tests; initScreenSize has to
    // accept both forms.
    auto root = std::make_shared<Root>();
    for (int pass = 0; pass < 2; ++pass) {  // a second sizing of the same screen gives the same values
        ASSERT_TRUE(Sizing::initScreenSize(root, Sizing::AD_BOTTOM));
        EXPECT_EQ(Sizing::appScreenRect(), (ScreenRect{10, 20, 320, 430}));
        EXPECT_EQ(Sizing::adScreenRect(), (ScreenRect{10, 450, 320, 50}));
        EXPECT_DOUBLE_EQ(Sizing::contentScaleFactor(), 1.0);
        EXPECT_EQ(Sizing::appRect(), (ScreenRect{10, 20, 320, 430}));
    }
    EXPECT_EQ(color, 0x000000u);
    EXPECT_FLOAT_EQ(root->x, 10.0f);
    EXPECT_FLOAT_EQ(root->y, 20.0f);
}

// The pairs sit on both sides of the limits: 199.9 still gives 50 pixels while 200 gives 75, and
// 279 gives 75 while 280 gives 100. Outside the limits the band stops changing: 96 dpi does not
// shrink it below 50, nor does 480 dpi raise it above 100. At 200 dpi the app keeps 1136 - 75 =
// 1061 pixels.
TEST(ScreenSizeTest, TheFallbackBandFollowsTheDensityBucket) {
    const std::pair<double, double> cases[] = {{96, 50},  {199.9, 50}, {200, 75},
                                               {279, 75}, {280, 100},  {480, 100}};
    for (auto [dpi, band] : cases) {
        SCOPED_TRACE(dpi);
        Sizing::setEnvironment(desktop({0, 0, 640, 1136}, dpi));
        // Sizes the screen without placing a root, which is enough when just the rectangles
        // matter.
        ASSERT_TRUE(Sizing::applySizing());
        EXPECT_DOUBLE_EQ(Sizing::adScreenRect().height, band);
        EXPECT_DOUBLE_EQ(Sizing::appScreenRect().height, 1136 - band);
    }
}

// A build without ads has no band; a screen wider than a 3 x 4 portrait gets a portrait app area at its
// centre, at full height. Narrower screens are used whole, as before.
TEST(ScreenSizeTest, WithoutAdsTheAppAreaKeepsAPortraitShapeCentredInTheScreen) {
    struct Case {
        const char* name;
        ScreenRect screen;
        ScreenRect app;  // pixels
        double appHeightUnits;
    };
    // For 1200 x 700 the widest allowed app area is 700 * 3 / 4 = 525 pixels, placed at (1200 -
    // 525) / 2 = 337.5. The 432 x 768 window is narrower than 3 x 4 and stays whole. The width is
    // 320 units in each row, so the height in units is 320 times height over width. The last row
    // pins the limit itself, where cutting and not cutting agree.
    const Case cases[] = {
        {"portrait window", {0, 0, 432, 768}, {0, 0, 432, 768}, 320.0 * 768 / 432},
        {"landscape window", {0, 0, 1200, 700}, {337.5, 0, 525, 700}, 320.0 * 4 / 3},
        {"square window", {0, 0, 800, 800}, {100, 0, 600, 800}, 320.0 * 4 / 3},
        {"fullscreen 1600 x 1200", {0, 0, 1600, 1200}, {350, 0, 900, 1200}, 320.0 * 4 / 3},
        {"exactly 3 x 4", {0, 0, 600, 800}, {0, 0, 600, 800}, 320.0 * 4 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sizing::Environment env = desktop(c.screen, 160);
        // Takes precedence over the AD_BOTTOM passed to initScreenSize below, which then yields a
        // band of height 0.
        env.hasAdBand = false;
        Sizing::setEnvironment(env);
        Root root;
        ASSERT_TRUE(Sizing::initScreenSize(root, Sizing::AD_BOTTOM));
        EXPECT_EQ(Sizing::appScreenRect(), c.app);
        EXPECT_DOUBLE_EQ(Sizing::adScreenRect().height, 0.0);
        // Compared with a tolerance because 320 * 4 / 3 has no exact binary value and the sizing
        // may round along another path.
        EXPECT_NEAR(Sizing::appRect().height, c.appHeightUnits, 1e-9);
        EXPECT_DOUBLE_EQ(Sizing::appRect().width, 320.0);
        EXPECT_DOUBLE_EQ(Sizing::contentScaleFactor(), c.app.width / 320.0);
        EXPECT_FLOAT_EQ(root.x, static_cast<float>(c.app.x));
    }
    // The sizing is static and outlives the test, so it is put back before other tests run.
    Sizing::reset();
}

// A failed sizing returns false and must not leave half-written values: the rectangle from the
// good 640 x 960 screen has to survive each bad one.
TEST(ScreenSizeTest, AScreenWithNoRoomLeavesTheLastSizingInPlace) {
    Sizing::setEnvironment(desktop({0, 0, 640, 960}, 160));
    ASSERT_TRUE(Sizing::applySizing());
    const ScreenRect before = Sizing::appRect();
    // An empty screen, one whose 40 pixels of height cannot hold the 50 pixel band, and one of
    // negative width.
    for (ScreenRect bad : {ScreenRect{0, 0, 0, 0}, ScreenRect{0, 0, 640, 40}, ScreenRect{0, 0, -5, 900}}) {
        Sizing::setEnvironment(desktop(bad, 160));
        EXPECT_FALSE(Sizing::applySizing());
        EXPECT_EQ(Sizing::appRect(), before);
    }
}

TEST(DeviceInfoTest, PlatformFamilyFromTheOsDescription) {
    struct Case {
        const char* os;
        const char* version;
        std::string platform;
        bool smartPhone, pc;
    };
    // The Linux rows show that the word Linux alone does not make a phone: the row with "AND 32,0"
    // becomes ANDROID, while the plain one keeps "Linux" as its platform and belongs to neither
    // family.
    const Case cases[] = {
        {"iPhone OS 16.1", "IOS 32,0", DeviceInfo::IOS, true, false},
        {"Windows 10", "WIN 32,0", DeviceInfo::WINDOWS, false, true},
        {"Mac OS X", "MAC 32,0", DeviceInfo::MAC, false, true},
        {"Linux 4.9", "AND 32,0", DeviceInfo::ANDROID, true, false},
        {"Linux", "Linux", "Linux", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        DeviceInfo info(c.os, c.version);
        EXPECT_EQ(info.platform(), c.platform);
        EXPECT_EQ(info.isSmartPhone(), c.smartPhone);
        EXPECT_EQ(info.isPC(), c.pc);
    }
    // Drops the shared instance, so that i() has to answer from the default services and not from
    // something an earlier test set up.
    DeviceInfo::reset();
    EXPECT_FALSE(DeviceInfo::i().isSmartPhone()) << "the default services are a desktop's";
}

}  // namespace
}  // namespace talvane
