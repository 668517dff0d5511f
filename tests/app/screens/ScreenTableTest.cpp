// The option scenes' tables of screens drive their drawers: the screens a pushed scene can show are the rows
// of its table, each row's links lead where the row says (a back link sliding back), and a scene made of a
// table with one more row (an option screen of this test, carrying its help on its row) shows that screen
// beside the others with nothing else to add.
#include <algorithm>

#include "ScreenFixture.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {
namespace {

// One more option screen: a single rule picker with its help, and a way back to the setting screen.
class ExtraScreen : public OptionScreen {
  public:
    static inline const std::string NAME = "Extra";
    static inline const std::string SHOW_SETTING = "extraShowSetting";

    explicit ExtraScreen(const Theme& theme) : OptionScreen(theme, OptionEngine::Store::Rule) {
        setName(NAME);
    }

  protected:
    std::vector<OptionSection> sections() override {
        return {{"", {OptionRow::picker("Jokers", "nJoker", {"0", "1", "2"}).withHelp("How many Jokers.")}}};
    }
    std::string resetKey() const override { return "ResetExtra"; }
};

class ScreenTableTest : public ScreenFixture {
  protected:
    static std::vector<std::string> names(const ScreenTable& table) {
        std::vector<std::string> out;
        for (const NavigatorScreen& row : table)
            out.push_back(row.name);
        return out;
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Dispatches `event` on the screen shown and lets the slide end; `back` says whether the screen that
    // comes in came from the left.
    void follow(const std::string& event, bool* back = nullptr) {
        navigator()->activeScreen()->dispatchEventWith(event);
        run(ScreenNavigator::TRANSITION_SECONDS / 2);
        if (back) *back = navigator()->activeScreen()->x() < 0.0f;
        run(ScreenNavigator::TRANSITION_SECONDS);
    }
    // The texts under `object`, one a line, in tree order.
    static std::string textsOf(const DisplayObject& object) {
        std::string out;
        if (auto* field = dynamic_cast<const TextField*>(&object)) out += field->text() + "\n";
        if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&object))
            for (int i = 0; i < box->numChildren(); ++i)
                out += textsOf(*box->getChildAt(i));
        return out;
    }
    static std::string describe(const NavigatorScreen::Link& link) {
        return link.event + "->" + link.to + (link.back ? " (back)" : "");
    }
};

TEST_F(ScreenTableTest, EachSceneShowsTheRowsOfItsTableAndFollowsTheirLinks) {
    // The tables themselves: the first row is what a scene pushed without a screen shows.
    const ScreenTable setting = SettingScene::screenTable();
    ASSERT_EQ(names(setting), (std::vector<std::string>{SettingScreen::NAME, RuleScreen::NAME}));
    ASSERT_EQ(setting[0].links.size(), 1u);
    EXPECT_EQ(describe(setting[0].links[0]), "showRule->Rule");
    ASSERT_EQ(setting[1].links.size(), 1u);
    EXPECT_EQ(describe(setting[1].links[0]), "showSetting->Setting (back)");
    const ScreenTable score = ScoreScene::screenTable();
    ASSERT_EQ(names(score), (std::vector<std::string>{ScoreScreen::NAME}));
    EXPECT_TRUE(score[0].links.empty());

    start();
    struct Case {
        const char* item;
        ScreenTable table;
    };
    for (const Case& c : {Case{"settingButtonMC", setting}, Case{"scoreButtonMC", score}}) {
        SCOPED_TRACE(c.item);
        auto h = openFromMenu(c.item);
        ASSERT_TRUE(h && navigator());
        EXPECT_EQ(names(h->screens()), names(c.table));
        EXPECT_EQ(navigator()->screenNames(), sorted(names(c.table)));
        EXPECT_EQ(navigator()->activeScreenName(), c.table.front().name);
        // Every link of every row, from the screen of its row.
        for (const NavigatorScreen& row : c.table) {
            for (const NavigatorScreen::Link& link : row.links) {
                SCOPED_TRACE(describe(link));
                if (navigator()->activeScreenName() != row.name) navigator()->showScreen(row.name);
                run(ScreenNavigator::TRANSITION_SECONDS + 0.1);
                ASSERT_EQ(navigator()->activeScreenName(), row.name);
                bool back = false;
                follow(link.event, &back);
                EXPECT_EQ(navigator()->activeScreenName(), link.to);
                if (link.back) {
                    EXPECT_TRUE(back);
                }
            }
        }
        h->activeScreen()->close();
        run(0.5);
    }
}

TEST_F(ScreenTableTest, OneMoreRowIsOneMoreScreenOfTheScene) {
    ScreenTable table = SettingScene::screenTable();
    table.push_back(
        NavigatorScreen::of<ExtraScreen>({{ExtraScreen::SHOW_SETTING, SettingScreen::NAME, true}}));
    const std::string sceneName = "ScreenTableTestScene";
    SceneBase::registerScene<OptionHostScene>(sceneName, table);
    start();
    ASSERT_TRUE(SceneManager::instance().currentScene()->pushScene(sceneName, ExtraScreen::NAME));
    run(0.6);
    ASSERT_TRUE(host() && navigator());
    EXPECT_EQ(host()->firstScreen(), ExtraScreen::NAME);
    EXPECT_EQ(navigator()->screenNames(), sorted(names(table)));
    auto extra = screen<ExtraScreen>();
    ASSERT_TRUE(extra);
    // The row's help text makes its help icon, and the callout shows that text.
    ASSERT_TRUE(extra->helpIcon("nJoker"));
    tapOn(*extra->helpIcon("nJoker"));
    ASSERT_TRUE(extra->openCallout());
    EXPECT_EQ(textsOf(*extra->openCallout()->bubble()), "How many Jokers.\n");
    extra->closePopups();
    ASSERT_TRUE(extra->controlAs<PickerList>("nJoker"));

    // Its back link slides back to the setting screen, whose own links are as before.
    bool back = false;
    follow(ExtraScreen::SHOW_SETTING, &back);
    EXPECT_TRUE(back);
    ASSERT_TRUE(screen<SettingScreen>());
    follow(SettingScreen::SHOW_RULE);
    EXPECT_TRUE(screen<RuleScreen>());

    // A first screen the table lacks shows its first row.
    screen<RuleScreen>()->close();
    run(0.5);
    ASSERT_TRUE(SceneManager::instance().currentScene()->pushScene(sceneName, "Nowhere"));
    run(0.6);
    ASSERT_TRUE(host());
    EXPECT_EQ(host()->firstScreen(), SettingScreen::NAME);
    EXPECT_TRUE(screen<SettingScreen>());
}

}  // namespace
}  // namespace talvane
