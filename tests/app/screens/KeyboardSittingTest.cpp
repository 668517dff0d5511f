// A whole sitting without the mouse, on the real app: from the menu the keys open the settings, slide to
// the rules, choose two seats, go back and start; at the table they open the rules again and choose three
// seats (the row says it waits for the next game, and this game keeps two), play the game out, reach the
// result's own buttons (Tab never leaves the popup) and Enter the next game, which has three seats.
// Pictures of the focus rings stay in the build folder (keys_*.png).
#include "ScreenFixture.hpp"
#include "common/ui/Popup.hpp"
#include "game/HelpScene.hpp"
#include "game/HumanSelection.hpp"
#include "game/KeyboardPlay.hpp"
#include "game/MenuScene.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/controls/GroupedListRow.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane {
namespace {

class KeyboardSittingTest : public ScreenFixture {
  protected:
    void key(int code) {
        stage->dispatchKey(KeyboardEvent::KEY_DOWN, code);
        frame();
    }
    // Presses `code` until `done` holds, at most `limit` times; false if it never does.
    bool keyUntil(int code, const std::function<bool()>& done, int limit = 40) {
        for (int i = 0; i < limit && !done(); ++i)
            key(code);
        return done();
    }
    std::shared_ptr<GameScene> table() const {
        return std::dynamic_pointer_cast<GameScene>(SceneManager::instance().currentScene());
    }
    void shot(const std::string& name) {
        ASSERT_TRUE(canvas->render(*stage, true));
        std::string error;
        EXPECT_TRUE(
            PictureFile::savePng(canvas->picture(), std::string(TALVANE_BINARY_DIR) + "/" + name, error))
            << error;
    }
    // On the rule screen shown: the keys bring the focus to the seat picker, open it, move `steps` items
    // and choose.
    void chooseSeatsByKeys(int steps, const char* picture = nullptr) {
        auto rules = screen<RuleScreen>();
        ASSERT_TRUE(rules);
        auto seats = rules->controlAs<PickerList>(Setting::PLAYER_NUM);
        ASSERT_TRUE(seats);
        ASSERT_TRUE(keyUntil(KeyboardEvent::TAB, [&] { return rules->keyFocus().focused() == seats.get(); }));
        // The focus scrolled the row into view.
        EXPECT_TRUE(KeyFocus::isReachable(*seats));
        key(KeyboardEvent::ENTER);
        ASSERT_TRUE(seats->isListOpen());
        EXPECT_EQ(seats->popup()->highlightedIndex(), seats->selectedIndex()) << "opens on the chosen item";
        for (int i = 0; i < std::abs(steps); ++i)
            key(steps < 0 ? KeyboardEvent::UP : KeyboardEvent::DOWN);
        if (picture) shot(picture);
        key(KeyboardEvent::ENTER);
        run(0.3);
        EXPECT_FALSE(seats->isListOpen());
    }
    int seatsAtTable() const { return table()->getPlayerViewManager()->getPlayersNum(); }
};

TEST_F(KeyboardSittingTest, MenuRulesAGameTheResultAndTheNextGameAllByKeys) {
    start();
    storeSetting("gSpeed", 300);
    // Menu: the first key shows the focus on スタート; Down walks the buttons in their order.
    key(KeyboardEvent::DOWN);
    EXPECT_EQ(menu()->keyFocus().focused(), item("startButtonMC").get());
    key(KeyboardEvent::DOWN);
    key(KeyboardEvent::DOWN);
    ASSERT_EQ(menu()->keyFocus().focused(), item("settingButtonMC").get());
    shot("keys_menu_ja.png");
    key(KeyboardEvent::ENTER);
    run(0.6);
    ASSERT_TRUE(screen<SettingScreen>());

    // The settings' header: 閉じる, then ルール; Enter slides to the rules.
    auto settings = screen<SettingScreen>();
    key(KeyboardEvent::TAB);
    key(KeyboardEvent::TAB);
    ASSERT_EQ(settings->keyFocus().focused(), settings->header().rightItems().front().get());
    key(KeyboardEvent::ENTER);
    run(0.6);
    ASSERT_TRUE(screen<RuleScreen>());
    EXPECT_FALSE(screen<RuleScreen>()->gameInProgress());
    chooseSeatsByKeys(-2, "keys_picker_ja.png");  // 4 -> 2
    EXPECT_EQ(Setting::i().get(Setting::PLAYER_NUM), 2);
    EXPECT_TRUE(screen<RuleScreen>()->row(Setting::PLAYER_NUM)->note().empty()) << "no game waits for it";

    // Back on the menu (its focus where it was), up to スタート.
    key(KeyboardEvent::BACK);
    run(0.6);
    ASSERT_TRUE(menu());
    ASSERT_TRUE(keyUntil(KeyboardEvent::UP,
                         [&] { return menu()->keyFocus().focused() == item("startButtonMC").get(); }));
    key(KeyboardEvent::ENTER);
    ASSERT_TRUE(runUntilTable());
    EXPECT_EQ(seatsAtTable(), 2);

    // At the table: Tab to ルール, three seats; the row says when that applies, and this game keeps two.
    auto humanTurn = [&] { return table() && table()->humanInputType() == HumanInputType::Discard; };
    for (double t = 0; t < 30 && !humanTurn(); t += FRAME)
        frame();
    ASSERT_TRUE(humanTurn());
    auto ruleButton = table()->topButtons()[2];
    ASSERT_TRUE(
        keyUntil(KeyboardEvent::TAB, [&] { return table()->keyboard().focused() == ruleButton.get(); }));
    key(KeyboardEvent::ENTER);
    run(0.6);
    ASSERT_TRUE(screen<RuleScreen>());
    EXPECT_TRUE(screen<RuleScreen>()->gameInProgress());
    chooseSeatsByKeys(1);  // 2 -> 3
    EXPECT_EQ(Setting::i().get(Setting::PLAYER_NUM), 3);
    EXPECT_EQ(screen<RuleScreen>()->row(Setting::PLAYER_NUM)->note(), "→ 次のゲームから有効");
    EXPECT_TRUE(screen<RuleScreen>()->row("nPass")->note().empty()) << "only changed rows say it";
    shot("keys_rules_in_game_ja.png");
    key(KeyboardEvent::BACK);
    run(0.6);
    ASSERT_TRUE(table());
    EXPECT_EQ(seatsAtTable(), 2);

    // The game, played out: H raises the hint's cards, Enter plays them, P passes; a question's Enter.
    std::shared_ptr<GameCompletePopup> result;
    for (double t = 0; t < 600 && !result; t += FRAME) {
        result = std::dynamic_pointer_cast<GameCompletePopup>(Popup::keyPopup());
        if (result || SceneManager::instance().isTransitioning()) {
            frame();
            continue;
        }
        if (Popup::keyPopup()) {
            key(KeyboardEvent::ENTER);
        } else if (humanTurn()) {
            key(KeyboardEvent::KEY_H);
            key(table()->selection().canExecute() ? KeyboardEvent::ENTER : KeyboardEvent::KEY_P);
        } else if (!table()) {
            FAIL() << "the keys left the table";
        } else if (table()->humanInputType() == HumanInputType::JokerReceiveAsk) {
            key(KeyboardEvent::ENTER);
        } else {
            frame();
        }
    }
    ASSERT_TRUE(result) << "the game ends";
    run(1.0);

    // The result's own buttons take Tab, all of them and nothing behind; Enter on 次のゲーム goes on.
    const auto buttons = result->keyButtons();
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(result->enterButton(), result->cancelButton()) << "Enter's button is the next game";
    for (std::size_t i = 0; i <= buttons.size(); ++i) {
        key(KeyboardEvent::TAB);
        const auto* at = table()->keyboard().focused();
        EXPECT_TRUE(
            std::any_of(buttons.begin(), buttons.end(), [at](const auto& b) { return b.get() == at; }))
            << "Tab " << i << " left the result";
    }
    ASSERT_TRUE(keyUntil(KeyboardEvent::TAB,
                         [&] { return table()->keyboard().focused() == result->cancelButton().get(); }));
    shot("keys_result_ja.png");
    key(KeyboardEvent::ENTER);
    for (double t = 0; t < 30 && !humanTurn(); t += FRAME)
        frame();
    EXPECT_FALSE(result->isShown());
    EXPECT_EQ(seatsAtTable(), 3) << "the seat count chosen during the game applies to this one";
}

TEST_F(KeyboardSittingTest, InEnglishTheSettingRowsAndAnAlertShowTheirFocus) {
    start("en");
    key(KeyboardEvent::TAB);
    shot("keys_menu_en.png");
    auto shown = openFromMenu("settingButtonMC");
    auto settings = screen<SettingScreen>();
    ASSERT_TRUE(settings);
    const std::size_t before = commands.size();
    // Tab to the speed slider: Right is one step up, sent at once.
    auto speed = settings->controlAs<Slider>(Setting::GAME_SPEED);
    ASSERT_TRUE(keyUntil(KeyboardEvent::TAB, [&] { return settings->keyFocus().focused() == speed.get(); }));
    key(KeyboardEvent::RIGHT);
    EXPECT_EQ(sentValues("setS", Setting::GAME_SPEED, before), std::vector<int>{101});
    EXPECT_EQ(settings->keyFocus().focused(), speed.get()) << "the arrows stay on a slider";
    // Space flips the automatic pass.
    auto autoPass = settings->controlAs<ToggleSwitch>(Setting::AUTO_PASS);
    ASSERT_TRUE(
        keyUntil(KeyboardEvent::TAB, [&] { return settings->keyFocus().focused() == autoPass.get(); }));
    key(KeyboardEvent::SPACE);
    EXPECT_TRUE(autoPass->isOn());
    EXPECT_EQ(Setting::i().get(Setting::AUTO_PASS), 1);
    shot("keys_settings_en.png");
    // The next stop is the skip's help mark: Enter opens its callout, the next key closes it.
    key(KeyboardEvent::TAB);
    ASSERT_EQ(settings->keyFocus().focused(), settings->helpIcon(Setting::GAME_SKIP).get());
    key(KeyboardEvent::ENTER);
    ASSERT_TRUE(settings->openCallout());
    shot("keys_help_callout_en.png");
    key(KeyboardEvent::ENTER);
    EXPECT_FALSE(settings->openCallout());

    // The reset's alert holds the keys, its focus on Cancel; Enter there keeps everything.
    auto reset = settings->control(SettingScreen::RESET_KEY);
    ASSERT_TRUE(keyUntil(KeyboardEvent::TAB, [&] { return settings->keyFocus().focused() == reset.get(); }));
    key(KeyboardEvent::ENTER);
    auto alert = settings->openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->keyFocus().focused(), alert->buttonView(1).get());
    shot("keys_alert_en.png");
    key(KeyboardEvent::TAB);
    EXPECT_EQ(alert->keyFocus().focused(), alert->buttonView(0).get()) << "the focus stays in the alert";
    key(KeyboardEvent::TAB);
    key(KeyboardEvent::ENTER);
    EXPECT_FALSE(settings->openAlert());
    EXPECT_EQ(Setting::i().get(Setting::AUTO_PASS), 1) << "Cancel resets nothing";
    EXPECT_EQ(settings->keyFocus().focused(), reset.get());
}

TEST_F(KeyboardSittingTest, TheHelpIsOpenedReadAndLeftByKeys) {
    start();
    ASSERT_TRUE(keyUntil(KeyboardEvent::DOWN,
                         [&] { return menu()->keyFocus().focused() == item("helpButtonMC").get(); }));
    key(KeyboardEvent::ENTER);
    run(0.6);
    auto help = std::dynamic_pointer_cast<HelpScene>(SceneManager::instance().currentScene());
    ASSERT_TRUE(help);
    key(KeyboardEvent::TAB);
    EXPECT_EQ(help->keyFocus().focused(), help->closeButton().get());
    // The link at the page's foot: the focus scrolls down to it, Enter opens the maker's page.
    key(KeyboardEvent::TAB);
    EXPECT_EQ(help->keyFocus().focused(), help->linkButton().get());
    EXPECT_FLOAT_EQ(help->scrollY(), -help->maxScroll());
    shot("keys_help_ja.png");
    browser->opened.clear();
    key(KeyboardEvent::ENTER);
    EXPECT_EQ(browser->opened.size(), 1u);
    key(KeyboardEvent::TAB);
    key(KeyboardEvent::ENTER);
    run(0.6);
    EXPECT_TRUE(menu()) << "閉じる by Enter leaves the help";
}

TEST_F(KeyboardSittingTest, EachRuleHelpOpensByKeysAndFitsTheScreen) {
    for (const char* lang : {"ja", "en"}) {
        SCOPED_TRACE(lang);
        TearDown();
        SetUp();
        start(lang);
        openFromMenu("settingButtonMC");
        key(KeyboardEvent::TAB);
        key(KeyboardEvent::TAB);
        key(KeyboardEvent::ENTER);  // ルール
        run(0.6);
        auto rules = screen<RuleScreen>();
        ASSERT_TRUE(rules);
        // The longest helps (the tunnel's) stay on the screen.
        for (const char* rowKey : {"nPass", "tType", "JkReType", "start", "nJoker", "playerNum"}) {
            SCOPED_TRACE(rowKey);
            auto icon = rules->helpIcon(rowKey);
            ASSERT_TRUE(icon);
            ASSERT_TRUE(
                keyUntil(KeyboardEvent::TAB, [&] { return rules->keyFocus().focused() == icon.get(); }));
            key(KeyboardEvent::ENTER);
            auto callout = rules->openCallout();
            ASSERT_TRUE(callout);
            const Rectangle b = callout->bubble()->getBounds(stage.get());
            EXPECT_GE(b.top(), 0.0f);
            EXPECT_LE(b.bottom(), stage->stageHeight());
            if (std::string(rowKey) == "tType") shot(std::string("keys_tunnel_help_") + lang + ".png");
            key(KeyboardEvent::ENTER);  // closes it
            EXPECT_FALSE(rules->openCallout());
        }
    }
}

TEST_F(KeyboardSittingTest, InEnglishRuleRowsChangedDuringAGameSayWhenTheyApply) {
    start("en");
    key(KeyboardEvent::ENTER);  // Start, the first item
    ASSERT_TRUE(runUntilTable());
    for (double t = 0; t < 30 && table()->humanInputType() != HumanInputType::Discard; t += FRAME)
        frame();
    auto ruleButton = table()->topButtons()[2];
    ASSERT_TRUE(
        keyUntil(KeyboardEvent::TAB, [&] { return table()->keyboard().focused() == ruleButton.get(); }));
    key(KeyboardEvent::ENTER);
    run(0.6);
    auto rules = screen<RuleScreen>();
    ASSERT_TRUE(rules);
    ASSERT_TRUE(rules->gameInProgress());
    const struct {
        const char* key;
        const char* note;
    } cases[] = {{"tType", "→ from the next play"},
                 {"JkReType", "→ from the next Joker exchange"},
                 {"nPass", "→ from the next pass"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto picker = rules->controlAs<PickerList>(c.key);
        ASSERT_TRUE(
            keyUntil(KeyboardEvent::TAB, [&] { return rules->keyFocus().focused() == picker.get(); }));
        key(KeyboardEvent::ENTER);
        key(KeyboardEvent::DOWN);
        key(KeyboardEvent::ENTER);
        run(0.3);
        EXPECT_EQ(rules->row(c.key)->note(), c.note);
    }
    EXPECT_TRUE(rules->row("nJoker")->note().empty()) << "an unchanged row says nothing";
    rules->list()->setScrollPosition(0);
    frame();
    shot("keys_rules_in_game_en.png");
}

}  // namespace
}  // namespace talvane
