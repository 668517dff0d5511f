// The scenes that hold the option screens: the drawers 150 ms after the push with the first screen shown
// at once, close and the back key (which first closes an open popup), the share, follow, review and support
// rows on the desktop and the support text on iOS, and many openings that leave nothing alive behind.
#include "Config.hpp"
#include "ScreenFixture.hpp"
#include "common/Common.hpp"
#include "common/ui/Popup.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "platform/display/KeyboardEvent.hpp"

namespace talvane {
namespace {

// Adds the back key and the scene count to the shared fixture. The tests read the app through
// both: the key's return value says whether something took it, and the count says whether a scene
// was pushed or popped.
class HostSceneTest : public ScreenFixture {
  protected:
    // Sends just the key-down and steps one frame, enough for a popup to close but not for a scene
    // to slide away. Callers that check the stack run 0.5 s more.
    bool back() {
        const bool consumed = stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK);
        frame();
        return consumed;
    }
    // The menu counts too: 1 is the menu alone, 2 an option scene pushed on it.
    std::size_t stackSize() const { return SceneManager::instance().scenes().size(); }
};

TEST_F(HostSceneTest, TheDrawersComeAfter150msWithTheFirstScreenShownWithoutASlide) {
    start();
    const Point p = centreOf("scoreButtonMC");
    stage->handleTouch(1, TouchPhase::Began, p.x, p.y);
    stage->handleTouch(1, TouchPhase::Ended, p.x, p.y);
    // The pushed scene joins the scene layer at once, before its slide ends.
    auto pushed = std::dynamic_pointer_cast<ScoreScene>(SceneManager::instance().rootSprite()->getChildAt(
        SceneManager::instance().rootSprite()->numChildren() - 1));
    ASSERT_TRUE(pushed);
    EXPECT_GT(pushed->height(), 500.0f) << "a solid backdrop slides up from the start";
    Clock& c = clock;
    const double t0 = c.now();
    while (c.now() - t0 < 0.14)
        frame(0.01);
    EXPECT_FALSE(pushed->drawers());
    while (c.now() - t0 < 0.16)
        frame(0.01);
    ASSERT_TRUE(pushed->drawers());
    auto nav = std::dynamic_pointer_cast<ScreenNavigator>(pushed->drawers()->content());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->activeScreenName(), ScoreScreen::NAME);
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreScreen>(pushed->activeScreen()));
}

TEST_F(HostSceneTest, CloseAndTheBackKeyPopWithAClickAndTheBackKeyFirstClosesAPopup) {
    start();
    openFromMenu("settingButtonMC");
    auto settings = screen<SettingScreen>();
    ASSERT_TRUE(settings);

    // Close: the click, then the scene slides away.
    std::size_t sounds = sound->starts().size();
    tapOn(*settings->header().leftItems().at(0));
    run(0.5);
    EXPECT_EQ(soundsSince(sounds), std::vector<std::string>{"kachi03.mp3"});
    EXPECT_EQ(stackSize(), 1u);

    openFromMenu("settingButtonMC");
    settings = screen<SettingScreen>();
    ASSERT_TRUE(settings);
    tapOn(*settings->helpIcon("nameType"));
    ASSERT_TRUE(settings->openCallout());
    // The mark is set once the callout is up and is not moved again. Closing the callout, list and
    // alert must therefore add no sound, and the last check finds just the click of the final pop.
    sounds = sound->starts().size();
    EXPECT_TRUE(back());
    EXPECT_FALSE(settings->openCallout());
    // Gives a scene popped by the same key time to leave the stack; without it the count could
    // still read 2.
    run(0.5);
    EXPECT_EQ(stackSize(), 2u) << "the first back key only closed the callout";

    auto names = settings->controlAs<PickerList>("nameType");
    tapOn(*names);
    ASSERT_TRUE(names->isListOpen());
    EXPECT_TRUE(back());
    EXPECT_FALSE(names->isListOpen());
    EXPECT_EQ(Setting::i().get("nameType"), 1);

    press(*settings, "ResetSetting");
    ASSERT_TRUE(settings->openAlert());
    // Written while the alert is already up. OK would reset gSpeed to its default of 100, so a
    // surviving 200 tells the two answers apart.
    storeSetting("gSpeed", 200);
    EXPECT_TRUE(back());
    EXPECT_FALSE(settings->openAlert());
    EXPECT_EQ(Setting::i().get("gSpeed"), 200) << "the back key answers the alert with Cancel";
    EXPECT_TRUE(soundsSince(sounds).empty());

    EXPECT_TRUE(back());
    run(0.5);
    EXPECT_EQ(soundsSince(sounds), std::vector<std::string>{"kachi03.mp3"});
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(HostSceneTest, TheSharedRowsReachTheBrowserOnTheDesktop) {
    start();
    for (const char* item : {"settingButtonMC", "scoreButtonMC"}) {
        SCOPED_TRACE(item);
        openFromMenu(item);
        auto shown = host()->activeScreen();
        ASSERT_TRUE(shown);
        // Both rounds share one recording browser, so the first round's addresses must go before
        // the second is compared.
        browser->opened.clear();
        for (const char* key : {"friend", "follow", "WriteReview", "support"})
            press(*shown, key);
        // The addresses come in the order the keys were pressed. In the last one %20 is a space
        // and %23 is #.
        EXPECT_EQ(browser->opened,
                  (std::vector<std::string>{
                      "https://twitter.com/intent/tweet?text=" +
                          Common::encode(Config::APP_RECOMMEND_MSG() + " " + Config::APP_BITLY_URL),
                      "https://twitter.com/veskaro_games", "https://veskaro.com/talvane",
                      "https://twitter.com/intent/tweet?text=@veskaro_games%20%23Talvane%20"}));
        EXPECT_TRUE(shareSheet->requests.empty());
        shown->close();
        run(0.5);
    }
}

TEST_F(HostSceneTest, ABrowserThatCannotBeOpenedIsSaidSoWithTheAddressAndTheBackKeyClosesTheNote) {
    start();
    openFromMenu("settingButtonMC");
    auto shown = host()->activeScreen();
    ASSERT_TRUE(shown);
    browser->answer = false;
    press(*shown, "follow");
    run(0.3);
    ASSERT_FALSE(Popup::popupList().empty());
    auto note = Popup::popupList().back();
    EXPECT_TRUE(note->isShown());
    EXPECT_EQ(note->titleField()->text(), "ブラウザを開けませんでした");
    EXPECT_NE(note->messageField()->text().find("https://twitter.com/veskaro_games"), std::string::npos);
    // The note holds the keys: Tab is on its OK, not on the screen behind.
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::TAB);
    EXPECT_EQ(host()->keyFocus().focused(), note->okButton().get());
    EXPECT_FALSE(shown->keyFocus().focused());
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK);
    run(0.3);
    EXPECT_FALSE(note->isShown());
    EXPECT_TRUE(host()->isCurrentScene()) << "the back key closed the note, not the screen";
    // A long address is cut, on a character boundary, and broken into lines.
    const std::string message = Common::browserFailedMessage(std::string(300, 'a'));
    EXPECT_NE(message.find("…"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), 'a'),
              static_cast<long>(Common::BROWSER_ADDRESS_MAX));
}

TEST_F(HostSceneTest, OnIOSTheSupportPostEndsWithTheScreensExclamation) {
    start("en");
    PlatformServices services;
    // start() installed a Linux system, so a new set of services replaces it. DeviceInfo is then
    // reset so that the platform is worked out again from the new one.
    services.systemInfo = std::make_shared<FixedSystemInfo>("iPhone OS 16.1", "IOS 16,1", "", 326.0);
    PlatformServices::install(services);
    DeviceInfo::reset();
    const Theme theme;
    // The rule and setting screens use the catalogue's exclamation, the score screen an ASCII one.
    EXPECT_EQ(RuleScreen(theme).supportMessage(), "@veskaro_games #Talvane! ");
    EXPECT_EQ(SettingScreen(theme).supportMessage(), "@veskaro_games #Talvane! ");
    EXPECT_EQ(ScoreScreen(theme).supportMessage(), "@veskaro_games #Talvane! ");
    // In English both kinds of mark look alike; the Japanese catalogue has a full-width one, which
    // shows which screens read it.
    GetText::init("ja", TALVANE_ASSET_DIR);
    EXPECT_EQ(RuleScreen(theme).supportMessage(), "@veskaro_games #Talvane！ ");
    EXPECT_EQ(ScoreScreen(theme).supportMessage(), "@veskaro_games #Talvane! ");
}

TEST_F(HostSceneTest, OpeningAndClosingManyTimesLeavesNothingAliveBehind) {
    start();
    // Weak pointers, so the list itself keeps nothing alive. Each opening adds three: scene,
    // screen, drawers. A failure at index 7 is thus the screen of the third opening, the settings
    // in the second round.
    std::vector<std::weak_ptr<DisplayObject>> gone;
    for (int i = 0; i < 4; ++i) {
        for (const char* item : {"settingButtonMC", "scoreButtonMC"}) {
            auto h = openFromMenu(item);
            ASSERT_TRUE(h);
            auto shown = h->activeScreen();
            ASSERT_TRUE(shown);
            // Leave something open each time: a help callout.
            if (auto icon = shown->helpIcon(i % 2 ? "tScore" : "nameType")) tapOn(*icon);
            gone.push_back(h);
            gone.push_back(shown);
            gone.push_back(h->drawers());
            // The test's own references go before the keys are sent, so that only the app could
            // still hold the scene.
            h.reset();
            shown.reset();
            back();  // closes the callout
            back();  // pops
            run(0.5);
        }
    }
    // Through the rule screen too.
    auto h = openFromMenu("settingButtonMC");
    tapOn(*screen<SettingScreen>()->header().rightItems().at(0));
    run(0.5);
    gone.push_back(screen<RuleScreen>());
    // This pointer lives until the end of the test and would otherwise keep the scene, and the
    // rule screen in it, from expiring.
    h.reset();
    back();
    run(0.5);
    EXPECT_EQ(stackSize(), 1u);
    for (std::size_t i = 0; i < gone.size(); ++i)
        EXPECT_TRUE(gone[i].expired()) << i;
    // Nothing left listening on the stage for the ones that went.
    stage->setStageSize(320.0f, 500.0f);
    frame();
    stage->setStageSize(320.0f, 532.0f);
    frame();
    EXPECT_EQ(stage->numChildren(), 1) << "no popup left on the stage";
}

}  // namespace
}  // namespace talvane
