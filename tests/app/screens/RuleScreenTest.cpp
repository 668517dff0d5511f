// The rule screen opened from the menu's settings (then its rule button) or from the table's rule button:
// the pass picker and -1, the reset alert and the rebuild to the defaults, help callouts, the slides
// between the rule and setting screens, and the table picking the changes up when it shows again.
#include "ScreenFixture.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"

namespace talvane {
namespace {

class RuleScreenTest : public ScreenFixture {
  protected:
    // Menu -> settings -> the rule screen (slid to by the header's forward button).
    std::shared_ptr<RuleScreen> openRules() {
        openFromMenu("settingButtonMC");
        auto setting = screen<SettingScreen>();
        if (!setting) return nullptr;
        tapOn(*setting->header().rightItems().at(0));
        run(0.5);
        return screen<RuleScreen>();
    }
    std::shared_ptr<PickerList> picker(OptionScreen& s, const std::string& key) {
        return s.controlAs<PickerList>(key);
    }
};

TEST_F(RuleScreenTest, ThePassPickerShowsNoLimitForMinusOneAndStoresMinusOneWhenChosen) {
    start();
    storeRule("nPass", -1);
    auto rules = openRules();
    ASSERT_TRUE(rules);
    auto pass = picker(*rules, "nPass");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->selectedIndex(), 5);
    EXPECT_EQ(pass->selectedText(), "制限なし");

    choose(*rules, *pass, 2);
    EXPECT_EQ(Rule::i().get("nPass"), 2);
    choose(*rules, *pass, 5);
    EXPECT_EQ(Rule::i().get("nPass"), -1);
    EXPECT_EQ(sentValues("setR", "nPass"), (std::vector<int>{2, -1}));
    EXPECT_EQ(pass->selectedText(), "制限なし");
}

TEST_F(RuleScreenTest, ResetAsksWithPaddedButtonsAndRebuildsEveryPickerToItsDefault) {
    start();
    for (auto [key, value] :
         {std::pair{"nPass", 0}, {"tType", 2}, {"nJoker", 2}, {"JkReType", 2}, {"start", 5}})
        storeRule(key, value);
    auto rules = openRules();
    ASSERT_TRUE(rules);
    EXPECT_EQ(picker(*rules, "start")->selectedIndex(), 5);

    press(*rules, "ResetRule");
    auto alert = rules->openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "アラート");
    EXPECT_EQ(alert->message(), "初期状態に戻しますか？");
    EXPECT_EQ(alert->buttonLabels(), (std::vector<std::string>{"    OK    ", "    Cancel    "}));

    // The alert is modal: a press on a control under it does nothing.
    auto tunnel = picker(*rules, "tType");
    tapOn(*tunnel);
    EXPECT_FALSE(tunnel->isListOpen());

    tapOn(*alert->buttonView(1));  // Cancel
    run(0.3);
    EXPECT_FALSE(rules->openAlert());
    EXPECT_EQ(Rule::i().get("tType"), 2);
    EXPECT_EQ(tunnel->selectedIndex(), 2);

    press(*rules, "ResetRule");
    ASSERT_TRUE(rules->openAlert());
    tapOn(*rules->openAlert()->buttonView(0));  // OK
    run(0.3);
    EXPECT_EQ(screen<RuleScreen>(), rules) << "the same screen, rebuilt";
    const std::pair<const char*, int> defaults[] = {
        {"nPass", 3}, {"tType", 0}, {"nJoker", 1}, {"JkReType", 0}, {"start", 3}};
    for (auto [key, index] : defaults) {
        EXPECT_EQ(picker(*rules, key)->selectedIndex(), index) << key;
    }
    EXPECT_EQ(Rule::i().get("nPass"), 3);
    EXPECT_EQ(Rule::i().get("start"), 3);
}

TEST_F(RuleScreenTest, AHelpIconOpensItsCalloutAndATouchOnTheCalloutClosesIt) {
    start();
    auto rules = openRules();
    ASSERT_TRUE(rules);
    for (const char* key : {"nPass", "tType", "nJoker", "JkReType", "start"})
        EXPECT_TRUE(rules->helpIcon(key)) << key;
    EXPECT_FALSE(rules->helpIcon("ResetRule"));

    // A drag that begins on an icon scrolls the list and opens nothing.
    const Point start = centre(*rules->helpIcon("start"));
    drag(start, {start.x, start.y - 40}, 4);
    EXPECT_GT(rules->list()->scrollPosition(), 0.0f);
    EXPECT_FALSE(rules->openCallout());
    run(1.0);
    rules->list()->setScrollPosition(0);
    frame();

    tapOn(*rules->helpIcon("nPass"));
    auto callout = rules->openCallout();
    ASSERT_TRUE(callout);
    // The bubble points at the icon from below it.
    EXPECT_GT(callout->bubble()->getBounds(stage.get()).y,
              rules->helpIcon("nPass")->getBounds(stage.get()).y);

    // While it is up, nothing under it takes a press.
    auto pass = picker(*rules, "nPass");
    touch(centre(*callout->bubble()), TouchPhase::Began);
    frame();
    EXPECT_FALSE(rules->openCallout());
    touch(centre(*callout->bubble()), TouchPhase::Ended);
    frame();
    EXPECT_FALSE(pass->isListOpen());
}

TEST_F(RuleScreenTest, FromTheTableTheRuleAndSettingScreensSlideToEachOtherAndTheTableReadsTheChanges) {
    start();
    tap(centreOf("startButtonMC").x, centreOf("startButtonMC").y);
    ASSERT_TRUE(runUntilTable());
    auto table = std::dynamic_pointer_cast<GameScene>(SceneManager::instance().currentScene());
    ASSERT_TRUE(table);
    const Point rule = centre(*table->sceneItem("settingButton2MC"));
    tapAt(rule);
    run(0.6);
    ASSERT_TRUE(host());
    EXPECT_EQ(host()->firstScreen(), RuleScreen::NAME);
    EXPECT_TRUE(table->getMainTimeline()->paused()) << "the table pauses under the screens";
    auto rules = screen<RuleScreen>();
    ASSERT_TRUE(rules);

    tapOn(*rules->header().leftItems().at(0));  // 設定
    frame();
    EXPECT_TRUE(navigator()->isTransitioning());
    run(0.2);
    auto settings = screen<SettingScreen>();
    ASSERT_TRUE(settings);
    // The back arrow slides back, though the scene began on the rule screen.
    EXPECT_LT(settings->x(), 0.0f);
    EXPECT_GT(rules->x(), 0.0f);
    run(0.3);
    auto speed = settings->controlAs<Slider>("gSpeed");
    ASSERT_TRUE(speed);
    // Drag the thumb to the fast end.
    const Rectangle track = speed->getBounds(stage.get());
    const Point from{track.x + track.width * (100.0f - 90) / 210, track.y + track.height / 2};
    drag(from, {track.x + track.width + 40, from.y});
    EXPECT_EQ(Setting::i().get("gSpeed"), 300);

    tapOn(*settings->header().rightItems().at(0));  // ルール
    run(0.2);
    EXPECT_GT(rules->x(), 0.0f) << "the forward arrow brings it in from the right";
    EXPECT_LT(settings->x(), 0.0f);
    run(0.3);
    EXPECT_EQ(screen<RuleScreen>(), rules) << "kept as built";

    tapOn(*rules->header().rightItems().at(0));  // 閉じる
    run(0.5);
    EXPECT_EQ(SceneManager::instance().currentScene(), table);
    EXPECT_FALSE(table->getMainTimeline()->paused());
    EXPECT_DOUBLE_EQ(table->getMainTimeline()->timeScale(), 3.0);
}

}  // namespace
}  // namespace talvane
