// AdANE against a recording extension context: platform and argument checks, function names and argument
// orders, the banner show timers on a stepped clock, and the splitting of status events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ane/AdANE.hpp"
#include "platform/services/RecordingBrowser.hpp"
#include "platform/services/RecordingExtensionBridge.hpp"
#include "platform/time/Clock.hpp"

namespace talvane {
namespace {

using nlohmann::json;

// Fixture that puts a fake on each side of AdANE: the context records calls and gives back
// scripted results, the browser records opened pages, and time passes only through
// clock.advance(). Each test keeps its AdANE in a local, so it is destroyed before the members its
// listeners write to.
class AdANETest : public ::testing::Test {
  protected:
    // The manufacturer string picks the platform under test: "SDL Linux" counts as unsupported,
    // "Adobe iOS" as supported, "Android Linux" as Android. Each call replaces bridge, context and
    // browser, so results must be scripted after it; clock and events carry over.
    std::unique_ptr<AdANE> make(const std::string& manufacturer) {
        bridge = std::make_shared<RecordingExtensionBridge>();
        context = bridge->provide(AdANE::EXTENSION_ID);
        // Creation succeeds by default; a test about refusal overrides this after make().
        context->results["CreateBanner"] = true;
        browser = std::make_shared<RecordingBrowser>();
        return std::make_unique<AdANE>(clock, bridge, manufacturer, browser);
    }
    // Records every event of the given types.
    void listen(AdANE& ane, std::initializer_list<std::string> types) {
        for (const auto& t : types)
            ane.addEventListener(t, [this](const AdANEEvent& e) { events.push_back(e); });
    }
    Clock clock;
    std::shared_ptr<RecordingExtensionBridge> bridge;
    std::shared_ptr<RecordingExtensionContext> context;
    std::shared_ptr<RecordingBrowser> browser;
    // Filled only for types passed to listen(), in order of arrival; make() does not empty it.
    std::vector<AdANEEvent> events;
};

TEST_F(AdANETest, OnTheDesktopNothingReachesTheExtensionButWebPagesOpenInTheBrowser) {
    auto ane = make("SDL Linux");
    EXPECT_FALSE(ane->isSupported());
    // provide() in make() only registers the context; an entry here would mean AdANE had asked for
    // it.
    EXPECT_TRUE(bridge->requested.empty()) << "no context is made";
    EXPECT_FALSE(ane->createBanner("amazon", json::array({"id"}), 20));
    EXPECT_FALSE(ane->showBanner("amazon", json::array({"id"})));
    EXPECT_FALSE(ane->hideBanner("amazon"));
    EXPECT_FALSE(ane->getScreenRect());
    EXPECT_FALSE(ane->getAdScreenRect(json::array({"CENTER", "BOTTOM"})));
    EXPECT_FALSE(ane->openAppStore("123"));
    EXPECT_FALSE(ane->rateExecute("123", 1, 5, 1, false));
    EXPECT_FALSE(ane->InitLineAd("a", "b"));
    EXPECT_FALSE(ane->adMobNativeAdLoad("u"));
    EXPECT_FALSE(ane->adMobNativeAdShow("u", 0, 0, 1, 1));
    // Reports success although no call is made, unlike the operations above, which return false.
    EXPECT_TRUE(ane->iVersionLoad());
    EXPECT_TRUE(ane->openWebView("https://example.com/help", "ヘルプ"));
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.com/help"});
    EXPECT_TRUE(context->calls.empty());
}

// Each refusal must come from AdANE itself, so the recorded call count at the end is the real
// proof: a false result alone could also come from the extension.
TEST_F(AdANETest, WrongArgumentsAndUnknownBannersAreRefusedBeforeTheCall) {
    auto ane = make("Adobe iOS");
    ASSERT_TRUE(ane->isSupported());
    EXPECT_FALSE(ane->createBanner(5, json::array({"id"}), 20));
    // One id that is not a string spoils the whole list.
    EXPECT_FALSE(ane->createBanner("amazon", json::array({"id", 3}), 20));
    EXPECT_FALSE(ane->createBanner("amazon", "id", 20));
    EXPECT_FALSE(ane->showBanner(json(), json::array({"id"})));
    EXPECT_FALSE(ane->showBanner("amazon")) << "not created, and no ids to create it with";
    EXPECT_FALSE(ane->hideBanner("never"));
    EXPECT_FALSE(ane->pause("never"));
    EXPECT_FALSE(ane->resume("never"));
    EXPECT_FALSE(ane->setPosition("never", json::array({"CENTER", "TOP"})));
    // The banner must exist here; otherwise the next two refusals could be put down to an unknown
    // name instead of a position that lacks exactly two parts.
    ASSERT_TRUE(ane->createBanner("amazon", json::array({"id"}), 20));
    EXPECT_FALSE(ane->setPosition("amazon", json::array({"CENTER"})));
    EXPECT_FALSE(ane->setPosition("amazon", json::array({"CENTER", "TOP", "LEFT"})));
    EXPECT_EQ(context->calls.size(), 1u) << "only the one CreateBanner";
}

TEST_F(AdANETest, EachOperationCallsItsFunctionWithTheArgumentsInOrder) {
    auto ane = make("Adobe iOS");
    // A single show of an unknown banner makes three calls in this order: create, position, show.
    // The timeout of 20 is in none of them, as it stays on this side.
    ane->showBanner("amazon", json::array({"a1", "a2"}), json::array({"CENTER", "BOTTOM"}), 20);
    ane->hideBanner("amazon");
    ane->pause("amazon");
    ane->resume("amazon");
    ane->openAppStore("987");
    ane->openWebView("https://example.com", "Help");
    ane->iVersionLoad();
    ane->rateExecute("987", 1, 5, 1, false);
    ane->InitLineAd("app", "banner");
    ane->adMobNativeAdLoad("unit");
    // Coordinates and sizes are cut to whole numbers, not rounded: 10.7 becomes 10 and 300.9
    // becomes 300. The 0.5 passes unchanged, and the colour left out here arrives as "000000".
    ane->adMobNativeAdShow("unit", 10.7, 20.2, 300.9, 250, 0.5);
    ane->adMobNativeAdHide("unit");
    ane->adMobNativeAdSuppress("unit");
    ane->adMobNativeAdResume("unit");
    const std::vector<std::pair<std::string, json>> expected = {
        {"CreateBanner", json::array({"amazon", json::array({"a1", "a2"})})},
        {"SetPosition", json::array({"amazon", "CENTER", "BOTTOM"})},
        {"ShowBanner", json::array({"amazon"})},
        {"HideBanner", json::array({"amazon"})},
        {"Pause", json::array({"amazon"})},
        {"Resume", json::array({"amazon"})},
        {"OpenAppStore", json::array({"987"})},
        {"OpenWebView", json::array({"https://example.com", "Help", "White"})},
        {"IVersionLoad", json::array({""})},
        {"RateExecute", json::array({"987", 1, 5, 1, 0})},
        {"InitLineAd", json::array({"app", "banner"})},
        {"AdMobNativeAdLoad", json::array({"unit"})},
        {"AdMobNativeAdShow", json::array({"unit", 10, 20, 300, 250, 0.5, "000000"})},
        {"AdMobNativeAdHide", json::array({"unit"})},
        {"AdMobNativeAdSuppress", json::array({"unit"})},
        {"AdMobNativeAdResume", json::array({"unit"})},
    };
    // Must stop the test on a mismatch, since the loop below indexes calls by the size of
    // expected.
    ASSERT_EQ(context->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(context->calls[i].function, expected[i].first);
        EXPECT_EQ(context->calls[i].arguments, expected[i].second) << expected[i].first;
    }
    // On iOS the page went out as OpenWebView, so it must not open in the browser as well.
    EXPECT_TRUE(browser->opened.empty());
}

TEST_F(AdANETest, AndroidHasNoStoreSheetOrInAppBrowser) {
    auto ane = make("Android Linux");
    EXPECT_TRUE(ane->isAndroid());
    EXPECT_FALSE(ane->openAppStore("987"));
    EXPECT_TRUE(ane->openWebView("https://example.com"));
    // Succeeds without a call, as on the desktop.
    EXPECT_TRUE(ane->iVersionLoad());
    EXPECT_TRUE(context->calls.empty());
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(AdANETest, ABannerIsCreatedOnceAndOnlyWhenTheExtensionSaysSo) {
    auto ane = make("Adobe iOS");
    context->results["CreateBanner"] = false;
    EXPECT_FALSE(ane->createBanner("amazon", json::array({"id"}), 20));
    // A refused creation leaves no record behind, so the same name can be tried again.
    EXPECT_FALSE(ane->adInfo("amazon"));
    // The number 1 is accepted as success just like true.
    context->results["CreateBanner"] = 1;
    EXPECT_TRUE(ane->createBanner("amazon", json::array({"id"}), 20));
    EXPECT_TRUE(ane->createBanner("amazon", json::array({"id"}), 99));
    EXPECT_TRUE(ane->showBanner("amazon", json(), json(), 5));
    // One refused and one accepted attempt. The repeated create and the show find the banner
    // already there and do not call again.
    EXPECT_EQ(context->callsOf("CreateBanner").size(), 2u);
    // 20 s is kept as 20000 ms; neither the later 99 nor the 5 replaces it.
    EXPECT_DOUBLE_EQ(ane->adInfo("amazon")->timeoutMs(), 20000) << "the timeout is fixed at creation";
}

TEST_F(AdANETest, AnUnansweredBannerTimesOutOnceAndShowingAgainRestartsTheTimer) {
    auto ane = make("Adobe iOS");
    listen(*ane, {AdANEEvent::SHOW_AD_TIMEOUT});
    ane->showBanner("amazon", json::array({"id"}), json(), 20);
    clock.advance(15);
    ane->showBanner("amazon");  // restarts: due at 35 s
    // Now at 34 s: past the first deadline of 20 s, so silence shows that the old timer was
    // dropped.
    clock.advance(19);
    EXPECT_TRUE(events.empty());
    // At 35.5 s the restarted timer has fired.
    clock.advance(1.5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].adName, "amazon");
    EXPECT_FALSE(events[0].infoMessage);
    // The timer fires once per show and does not repeat.
    clock.advance(100);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdANETest, AnAnswerStopsTheTimerAndSomeBannersHaveNone) {
    auto ane = make("Adobe iOS");
    listen(*ane, {AdANEEvent::SHOW_AD_TIMEOUT});
    ane->showBanner("amazon", json::array({"id"}), json(), 20);
    ane->showBanner("admob", json::array({"id"}), json(), 20);
    // A timeout of 0 means no timer, while the next banner gets none despite its 20, because of
    // its name.
    ane->showBanner("noTimeout", json::array({"id"}), json(), 0);
    ane->showBanner("AdLantisBanner", json::array({"id"}), json(), 20);
    ane->onStatus(AdANEEvent::RECEIVE_AD, "amazon");
    // A failure also counts as an answer. The name has to be split from the text after the tab, or
    // the timer of "admob" would keep running.
    ane->onStatus(AdANEEvent::RECEIVE_AD_FAILED, "admob\tno fill");
    clock.advance(60);
    EXPECT_TRUE(events.empty());
    // Starts a new timer on the existing banner, which would fire within the 60 s below if hiding
    // left it running.
    ane->showBanner("amazon");
    ane->hideBanner("amazon");
    clock.advance(60);
    EXPECT_TRUE(events.empty()) << "hiding stops the timer";
}

TEST_F(AdANETest, StatusLevelsSplitIntoNameAndInfo) {
    struct Case {
        std::string code, level, name;
        std::optional<std::string> info;
    };
    // Info is set only when the level has exactly one tab: "x\t" gives an empty string, while no
    // tab or two tabs give none. A code that is not among the constants is still passed on under
    // its own type.
    const std::vector<Case> cases = {
        {AdANEEvent::RECEIVE_AD, "amazon", "amazon", std::nullopt},
        {AdANEEvent::RECEIVE_AD_FIRST, "amazon\tfirst", "amazon", "first"},
        {AdANEEvent::ETC, "a\tb\tc", "a", std::nullopt},
        {"onSomethingNew", "x\t", "x", ""},
        {AdANEEvent::WEB_VIEW_CLOSE, "", "", std::nullopt},
    };
    auto ane = make("Adobe iOS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        events.clear();
        listen(*ane, {c.code});
        context->dispatchStatus(c.code, c.level);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.code);
        EXPECT_EQ(events[0].adName, c.name);
        EXPECT_EQ(events[0].infoMessage, c.info);
        // A new context and AdANE for the next case, so no listener carries over.
        ane = make("Adobe iOS");
    }
}

TEST_F(AdANETest, OnceListenersHearOneEventAndListenersCanBeRemoved) {
    auto ane = make("Adobe iOS");
    int opened = 0, closed = 0;
    // The final true makes this a once listener: it hears the first of the two opens and then
    // drops out.
    ane->addEventListener(
        AdANEEvent::WEB_VIEW_OPEN, [&](const AdANEEvent&) { ++opened; }, true);
    const int id = ane->addEventListener(AdANEEvent::WEB_VIEW_CLOSE, [&](const AdANEEvent&) { ++closed; });
    for (int i = 0; i < 2; ++i) {
        context->dispatchStatus(AdANEEvent::WEB_VIEW_OPEN, "");
        context->dispatchStatus(AdANEEvent::WEB_VIEW_CLOSE, "");
    }
    ane->removeEventListener(id);
    // This third close comes after the removal, so closed stays at 2.
    context->dispatchStatus(AdANEEvent::WEB_VIEW_CLOSE, "");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(AdANETest, ScreenRectanglesAreReadOnlyWhenTheyAreRectangles) {
    auto ane = make("Adobe iOS");
    context->results["GetScreenRect"] = {{"x", 0}, {"y", 0}, {"width", 640}, {"height", 960}};
    // A single value of the wrong type, here the width, makes the whole rectangle unusable.
    context->results["GetAdScreenRect"] = {{"x", 0}, {"y", 860}, {"width", "wide"}, {"height", 100}};
    EXPECT_EQ(ane->getScreenRect(), (ScreenRect{0, 0, 640, 960}));
    EXPECT_FALSE(ane->getAdScreenRect(json::array({"CENTER", "BOTTOM"})));
    // The call was made with both position parts, so the refusal above concerns the reply, not the
    // arguments.
    EXPECT_EQ(context->callsOf("GetAdScreenRect")[0].arguments, json::array({"CENTER", "BOTTOM"}));
    // The same four numbers as a plain array are refused; the values must come under their keys.
    context->results["GetScreenRect"] = json::array({0, 0, 640, 960});
    EXPECT_FALSE(ane->getScreenRect());
}

}  // namespace
}  // namespace talvane
