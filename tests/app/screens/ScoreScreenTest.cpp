// The score screen from the menu: value and unit texts aligned at their bottoms, win rates in hundredths
// shown in their shortest decimal form, the leaderboard row only with a supported and signed-in game
// center, and the reset to the reset values.
#include "ScreenFixture.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {
namespace {

// The helpers read a score row as the player sees it: the control under a record's key is a
// container whose children "value" and "unit" are text fields.
class ScoreScreenTest : public ScreenFixture {
  protected:
    std::shared_ptr<ScoreScreen> openScores() {
        openFromMenu("scoreButtonMC");
        return screen<ScoreScreen>();
    }
    // Gives null at any missing step, whether the key has no control, the control is no container
    // or the child is no text field.
    static std::shared_ptr<TextField> field(const OptionScreen& s, const std::string& key, const char* part) {
        auto box = std::dynamic_pointer_cast<DisplayObjectContainer>(s.control(key));
        return box ? std::dynamic_pointer_cast<TextField>(box->getChildByName(part)) : nullptr;
    }
    // Joins both texts with a space, as in "66.67 ％". A missing field gives "(none)", so a
    // comparison fails with a readable text instead of a crash.
    static std::string shown(const OptionScreen& s, const std::string& key) {
        auto value = field(s, key, "value");
        auto unit = field(s, key, "unit");
        return value && unit ? value->text() + " " + unit->text() : "(none)";
    }
};

// formatRecord is static, so this needs neither app nor screen. It divides and drops trailing
// zeros: 50 / 100 gives "0.5", 100 / 100 gives "1". Plain counts use the divisor 1.
TEST(ScoreFormat, RecordsInHundredthsTakeTheirShortestDecimalForm) {
    struct Case {
        double stored, divisor;
        const char* shown;
    };
    const Case cases[] = {{125, 100, "1.25"}, {50, 100, "0.5"},     {100, 100, "1"},
                          {0, 100, "0"},      {6667, 100, "66.67"}, {10000, 100, "100"},
                          {5, 100, "0.05"},   {1250, 1, "1250"},    {0, 1, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(OptionScreen::formatRecord(c.stored, c.divisor), c.shown) << c.stored;
}

TEST_F(ScoreScreenTest, ValueRowsShowTheRecordsWithTheirUnitsBottomsAligned) {
    start();
    const std::pair<const char*, double> records[] = {
        {"tScore", 70}, {"compNum", 3}, {"winRate", 6667}, {"winRateC2", 0}, {"mdrNum", 2},
        {"cmdrNum", 0}, {"fstNum", 2},  {"sndNum", 0},     {"la2Num", 0},    {"la1Num", 1}};
    // The records are in the store before the screen is built, which reads them as it opens.
    for (auto [key, value] : records)
        Score::i().set(key, value);
    auto scores = openScores();
    ASSERT_TRUE(scores);
    const std::pair<const char*, const char*> expected[] = {
        {"tScore", "70 点"}, {"compNum", "3 回"}, {"winRate", "66.67 ％"}, {"winRateC2", "0 ％"},
        {"mdrNum", "2 回"},  {"cmdrNum", "0 回"}, {"fstNum", "2 回"},      {"la1Num", "1 回"}};
    for (auto [key, text] : expected)
        EXPECT_EQ(shown(*scores, key), text) << key;

    auto value = field(*scores, "tScore", "value");
    auto unit = field(*scores, "tScore", "unit");
    EXPECT_FLOAT_EQ(value->fontSize(), 15.0f);
    EXPECT_FLOAT_EQ(unit->fontSize(), 12.0f);
    // The two fonts differ in size, so equal tops would not do: y plus height must match. The unit
    // starts 5 to the right of the value's end.
    EXPECT_NEAR(value->y() + value->height(), unit->y() + unit->height(), 0.01f);
    EXPECT_NEAR(unit->x() - (value->x() + value->width()), 5.0f, 0.01f);

    // No game center on this desktop: the first section holds the score alone, with its help.
    auto& list = *scores->list();
    EXPECT_EQ(list.numRows(0), 1);
    EXPECT_FALSE(scores->control(ScoreScreen::GAME_CENTER_KEY));
    EXPECT_TRUE(scores->helpIcon("tScore"));
    EXPECT_EQ(list.sectionHeader(1), "総合") << "score sections carry no numbers";
}

TEST_F(ScoreScreenTest, TheLeaderboardRowNeedsASupportedServiceAndASignedInPlayer) {
    struct Case {
        bool supported, grant;
        bool row;
    };
    // Either condition alone must leave the row out; only the last case meets both.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.supported) + std::to_string(c.grant));
        // Replaced before start(), which hands this pointer to the platform services. A later
        // change of pointer would not reach the app.
        gameCenter = std::make_shared<RecordingGameCenter>();
        gameCenter->supported = c.supported;
        gameCenter->grantAuthentication = c.grant;
        start();
        auto scores = openScores();
        ASSERT_TRUE(scores);
        EXPECT_EQ(scores->list()->numRows(0), c.row ? 2 : 1);
        auto button = scores->control(ScoreScreen::GAME_CENTER_KEY);
        EXPECT_EQ(button != nullptr, c.row);
        if (button) {
            EXPECT_EQ(scores->list()->rowAt(0, 1)->label(), "Game Center");
            EXPECT_EQ(std::dynamic_pointer_cast<Button>(button)->label(), "開\u3000く");
            tapOn(*button);
            EXPECT_EQ(gameCenter->shownLeaderboards,
                      std::vector<std::string>{"com.veskaro.talvane.leaderboard.best_score"});
        }
        // Each case needs a freshly started app, but googletest sets up once per test. The loop
        // therefore tears down and sets up by hand, and the last SetUp is matched by googletest's
        // own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ScoreScreenTest, ResetShowsTheResetValuesWithoutReopening) {
    start();
    // None of these is 0, so the zeros checked at the end can only come from the reset.
    for (auto [key, value] :
         {std::pair{"tScore", 95.0}, {"compNum", 4.0}, {"winRate", 5000.0}, {"fstNum", 2.0}})
        Score::i().set(key, value);
    auto scores = openScores();
    ASSERT_TRUE(scores);
    EXPECT_EQ(shown(*scores, "winRate"), "50 ％");
    press(*scores, "ResetScore");
    ASSERT_TRUE(scores->openAlert());
    // Button 0 is OK and button 1 Cancel, as on the rule screen's alert.
    tapOn(*scores->openAlert()->buttonView(0));
    run(0.3);
    // The fields are looked up again by key, since a reset may rebuild the rows and leave older
    // pointers on views no longer shown. Text and store are both checked.
    for (const char* key : {"tScore", "compNum", "winRate", "fstNum"}) {
        EXPECT_EQ(field(*scores, key, "value")->text(), "0") << key;
        EXPECT_EQ(Score::i().get(key), 0) << key;
    }
}

TEST_F(ScoreScreenTest, TheResultsRecordsButtonOpensTheScoresOfTheGameJustFinished) {
    start();
    storeSetting("gSpeed", 300);
    storeSetting("skipG", 1);
    const Point p = centreOf("startButtonMC");
    tap(p.x, p.y);
    ASSERT_TRUE(runUntilTable());
    auto table = std::dynamic_pointer_cast<GameScene>(SceneManager::instance().currentScene());
    ASSERT_TRUE(table);
    std::shared_ptr<GameCompletePopup> result;
    for (double t = 0; t < 900 && !result; t += FRAME) {
        if (table->humanInputType() == HumanInputType::Discard) table->turnLoop().inputDiscard("auto");
        frame();
        auto popup = table->getAnimationManager()->mGameCompleteAnimation->popup();
        if (popup && popup->isShown() && popup->alpha() >= 1.0f) result = popup;
    }
    ASSERT_TRUE(result) << "a game to its end";
    tapOn(*result->okButton());
    run(0.6);
    ASSERT_TRUE(host());
    EXPECT_EQ(host()->firstScreen(), ScoreScreen::NAME);
    auto scores = screen<ScoreScreen>();
    ASSERT_TRUE(scores);
    EXPECT_EQ(shown(*scores, "compNum"), "1 回");
    EXPECT_EQ(shown(*scores, "tScore"), OptionScreen::formatRecord(Score::i().get("tScore"), 1) + " 点");

    tapOn(*scores->header().rightItems().at(0));
    run(0.6);
    EXPECT_EQ(SceneManager::instance().currentScene(), table);
    EXPECT_TRUE(result->isShown()) << "the result waits under the scores";
}

}  // namespace
}  // namespace talvane
