// What the table tells as it happens and keeps for later: the caption of a Joker exchange and of a tunnel,
// the turn log (its wording in both languages, its panel, its record across a restart), the hint's words
// near the pass limit, and the result's story (this game's points, the reasons of special places, no
// finished result shown twice). Headless, on the real engine:
//   Stage ─ GameScene ─ sceneMC ─ GameLayer (grid, seats with their labels, caption, hand line)
//                     ├─ action buttons (hint at the row's left end, log at its right end)
//                     └─ turn log panel, result popup
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "framework/SceneManager.hpp"
#include "game/HumanSelection.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/view/CardString.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/infoView/HintLine.hpp"
#include "game/view/infoView/PlayerInfoView.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "game/view/infoView/TurnLogPanel.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane::testing {
namespace {

using Kind = TurnLog::Kind;

std::string nameOf(int id) {
    return id == 0 ? "You" : "CPU" + std::to_string(id);
}

// Every kind of moment, worded in Japanese and in English, with the seats' names and the cards named as a
// player names them.
TEST(TurnLogText, EveryMomentReadsInBothLanguages) {
    struct Case {
        TurnLog::Entry entry;
        const char* ja;
        const char* en;
    };
    const std::vector<Case> cases = {
        {TurnLog::entry(Kind::Play, 1, -1, {"S08", "J01(S09)"}), "CPU1が♠8 ジョーカー（♠9）を出した",
         "CPU1 played ♠8 Joker (♠9)"},
        {TurnLog::entry(Kind::Pass, 0, -1, {}, 2, 3), "Youがパス（2/3回）", "You passed (2 of 3)"},
        {TurnLog::entry(Kind::Pass, 2, -1, {}, 4, -1), "CPU2がパス（4回目）", "CPU2 passed (pass 4)"},
        {TurnLog::entry(Kind::JokerExchange, 0, 3, {"D06"}),
         "CPU3のジョーカーが♦6の代わり：Youの♦6が場に出された",
         "The Joker CPU3 played stood for ♦6, so You had to play ♦6"},
        {TurnLog::entry(Kind::JokerTaken, 2), "CPU2がジョーカーを手札に受け取った",
         "CPU2 took the Joker into their hand"},
        {TurnLog::entry(Kind::JokerOut, 0, -1, {}, 2),
         "Youはジョーカーを受け取らず、ジョーカーは場から外れた",
         "You did not take the Joker; it leaves play"},
        {TurnLog::entry(Kind::JokerOut, 0, -1, {}, 0), "ジョーカーは場から外れた（ルールで誰も受け取らない）",
         "The Joker leaves play (under the rules nobody takes it back)"},
        {TurnLog::entry(Kind::Finish, 1, -1, {}, 0, -1, "1位"), "CPU1が上がり：1位", "CPU1 finished: 1位"},
        {TurnLog::entry(Kind::Out, 3, -1, {"パス回数オーバー"}, 0, -1, "4位"),
         "CPU3は失格（パス回数オーバー）：4位", "CPU3 is out (Too many passes): 4位"},
        {TurnLog::entry(Kind::Tunnel, -1, -1, {"H13"}, 1),
         "♥のトンネル開通：これからは♥Kから下へ出します（7より上の側は閉じます）",
         "♥ tunnel open: play now goes down from ♥K (the side above the 7 is closed)"},
        {TurnLog::entry(Kind::Start, 2), "ゲーム開始：4枚の7が並び、CPU2から出します",
         "Game start: the four 7s are laid; CPU2 plays first"},
        {TurnLog::entry(Kind::Tunnel, -1, -1, {"C01"}, 2),
         "♣のトンネル開通：7より下の側に加えて、♣Aから上へも出せます",
         "♣ tunnel open: besides below the 7, play can now also go up from ♣A"},
    };
    for (const char* lang : {"ja", "en"}) {
        GetText::init(lang, TALVANE_ASSET_DIR);
        for (const auto& c : cases) {
            EXPECT_EQ(TurnLog::text(c.entry, nameOf), std::string(lang) == "ja" ? c.ja : c.en) << lang;
        }
        GetText::reset();
    }
}

TEST(TurnLogText, TheRecordReadsBackAsItWasWritten) {
    SharedObject::setLocation(":memory:");
    TurnLog log;
    log.add(TurnLog::entry(Kind::Play, 1, -1, {"S08"}));
    log.add(TurnLog::entry(Kind::JokerExchange, 0, 1, {"S09"}));
    log.add(TurnLog::entry(Kind::Out, 2, -1, {"ジョーカーあまり"}, 0, -1, "最下位"));
    TurnLog back;
    ASSERT_TRUE(back.restore());
    EXPECT_EQ(back.lines(nameOf), log.lines(nameOf));
    EXPECT_EQ(back.lines(nameOf).front(), TurnLog::text(log.entries().back(), nameOf));  // newest first
    back.clear();
    TurnLog none;
    EXPECT_FALSE(none.restore());
    EXPECT_TRUE(none.entries().empty());
    SharedObject::setLocation(":memory:");
}

// The hint's line when the engine would pass while a card can be played: it says why and names the card;
// with one pass left it warns of the next; with none left it tells to play the card instead.
TEST(TurnLogText, APassHintNamesTheCardAndNeverWalksIntoThePassLimit) {
    GetText::init("ja", TALVANE_ASSET_DIR);
    struct Case {
        int left;
        const char* ja;
    };
    for (const Case& c : {Case{-1, "おすすめはパス：♣2は出せますが、持っていれば他の人はその先を出せません"},
                          Case{2, "おすすめはパス：♣2は出せますが、持っていれば他の人はその先を出せません"},
                          Case{1,
                               "おすすめはパス：♣2は出せますが、持っていれば他の人はその先を出せません"
                               "（パスはあと1回まで。次のパスで失格）"},
                          Case{0, "パスすると失格になります。♣2を出しましょう"}}) {
        EXPECT_EQ(HumanSelection::passHintText("♣2", c.left), c.ja) << c.left;
    }
    GetText::reset();
    GetText::init("en", TALVANE_ASSET_DIR);
    EXPECT_EQ(HumanSelection::passHintText("♣2", 1),
              "Hint: pass. You could play ♣2, but while you hold it the others cannot play past it (one pass "
              "left: the pass after it puts you out)");
    EXPECT_EQ(HumanSelection::passHintText("♣2", 0), "Passing now would put you out. Play ♣2");
    GetText::reset();
}

class TurnStoryTest : public GameSceneTest {
  protected:
    std::optional<TurnLog::Entry> lastOf(Kind kind) const {
        const auto& all = scene->turnLoop().log().entries();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->kind == kind) return *it;
        return std::nullopt;
    }
    std::string line(const TurnLog::Entry& e) const {
        return TurnLog::text(e, [this](int id) { return scene->turnLoop().seatName(id); });
    }
    void save(const std::string& name) {
        ASSERT_TRUE(canvas->render(*stage, true));
        std::string error;
        ASSERT_TRUE(
            PictureFile::savePng(canvas->picture(), std::string(TALVANE_BINARY_DIR) + "/" + name, error))
            << error;
    }
    bool key(int code) { return stage->dispatchKey(KeyboardEvent::KEY_DOWN, code); }
    void manage() {
        auto root = std::make_shared<Sprite>();
        stage->addChild(root);
        SceneManager::instance().setRootSprite(root);
        scene = newTable();
        ASSERT_TRUE(scene);
        SceneManager::instance().pushScene(scene);
    }
};

// A caption is wrapped to its width at its punctuation, every character kept, no line wider than asked.
TEST_F(TurnStoryTest, ACaptionWrapsAtItsPunctuationWithinItsWidth) {
    const std::string text = "♠のトンネル開通：これからは♠Aから上へ出します（7より下の側は閉じます）";
    auto probe = Common::createTextField(TableCaption::FONT_SIZE);
    for (float width : {120.0f, 200.0f, 300.0f}) {
        SCOPED_TRACE(width);
        const auto lines = TableCaption::wrap(text, width, TableCaption::FONT_SIZE);
        ASSERT_GE(lines.size(), 2u);
        std::string joined;
        for (const auto& l : lines) {
            probe->setText(l);
            EXPECT_LE(probe->width(), width) << l;
            joined += l;
        }
        EXPECT_EQ(joined, text);
        if (width == 200.0f) {
            EXPECT_EQ(lines.front(), "♠のトンネル開通：");  // the break after the colon, not mid-word
        }
    }
    EXPECT_EQ(TableCaption::wrap("You played ♠8", 400.0f, TableCaption::FONT_SIZE),
              std::vector<std::string>{"You played ♠8"});
}

// A Joker exchange, under each rule for the Joker afterwards: the caption names the seat whose card was
// played, the card and the seat that played the Joker, as it happens; the log keeps the same line and then
// where the Joker went; a seat that took the Joker shows the mark; the panel opened by the key lists it.
struct ExchangeCase {
    int rule;
    Kind after;
    const char* lang;
};

class JokerExchangeTest : public TurnStoryTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(JokerExchangeTest, IsToldInTheCaptionAndKeptInTheLog) {
    const ExchangeCase c = GetParam();
    setSetting("gSpeed", 300);
    setRule("nJoker", 2);
    if (c.rule != 0) setRule("JkReType", c.rule);  // 0 is the default
    GetText::init(c.lang, TALVANE_ASSET_DIR);
    manage();
    ASSERT_TRUE(playUntil([&] { return lastOf(Kind::JokerExchange).has_value(); }));
    const TurnLog::Entry exchange = *lastOf(Kind::JokerExchange);
    const std::string told = line(exchange);
    auto* caption = scene->getCaption();
    ASSERT_TRUE(caption->isShown());
    EXPECT_NE(caption->view()->accessibleName().find(told), std::string::npos) << told;
    EXPECT_EQ(caption->view()->accessibleRole(), TableCaption::ROLE);
    ASSERT_EQ(exchange.cards.size(), 1u);
    for (const std::string& part :
         {TurnLog::cardName(exchange.cards.front()), scene->turnLoop().seatName(exchange.seat),
          scene->turnLoop().seatName(exchange.other)})
        EXPECT_NE(told.find(part), std::string::npos) << part;
    // Inside the table, clear of its edges.
    const Rectangle band = caption->view()->getBounds(stage.get());
    EXPECT_GE(band.x, 0.0f);
    EXPECT_LE(band.x + band.width, stage->stageWidth() + 0.5f);
    // Off every seat's name and pass count.
    const Rectangle onLayer = caption->view()->getBounds(scene->getGameLayer().get());
    for (const Rectangle& label : scene->getPlayerViewManager()->labelBoxes()) {
        const bool apart = onLayer.x + onLayer.width <= label.x || label.x + label.width <= onLayer.x ||
                           onLayer.y + onLayer.height <= label.y || label.y + label.height <= onLayer.y;
        EXPECT_TRUE(apart) << label.x << "," << label.y;
    }
    if (std::string(c.lang) == "en") {
        EXPECT_NE(told.find("Joker"), std::string::npos);
    }
    save(std::string("story_joker_caption_") + c.lang + "_" + std::to_string(c.rule) + ".png");

    // Then where the Joker went.
    const std::size_t at = scene->turnLoop().log().entries().size();
    ASSERT_TRUE(runUntil([&] {
        const auto& all = scene->turnLoop().log().entries();
        return std::any_of(
            all.begin() + static_cast<long>(std::min(at, all.size())), all.end(),
            [](const auto& e) { return e.kind == Kind::JokerTaken || e.kind == Kind::JokerOut; });
    }));
    auto after = lastOf(c.after);
    ASSERT_TRUE(after) << "no " << static_cast<int>(c.after);
    EXPECT_EQ(after->seat, exchange.seat);
    if (c.after == Kind::JokerTaken) {
        auto holder = scene->getPlayerViewManager()->getPlayerById(exchange.seat);
        const bool finished = lastOf(Kind::Finish) && lastOf(Kind::Finish)->seat == exchange.seat;
        if (!finished && !lastOf(Kind::Out)) {
            EXPECT_GE(holder->getPlayerInfoView()->jokerCount(), 1);
            EXPECT_TRUE(holder->getPlayerInfoView()->jokerField()->visible());
            run(0.6);
            save(std::string("story_joker_mark_") + c.lang + ".png");
        }
    }

    // The log key opens the panel over the table: newest first, the exchange among the lines.
    ASSERT_TRUE(key(GameScene::KEY_LOG));
    auto* panel = scene->getTurnLogPanel();
    ASSERT_TRUE(panel->isOpen());
    const auto shown = panel->shownLines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), line(scene->turnLoop().log().entries().back()));
    const auto all = scene->turnLoop().log().lines([this](int id) { return scene->turnLoop().seatName(id); });
    EXPECT_NE(std::find(all.begin(), all.end(), told), all.end());
    save(std::string("story_log_panel_") + c.lang + "_" + std::to_string(c.rule) + ".png");
    EXPECT_TRUE(key(KeyboardEvent::BACK));  // Escape closes the log and stays on the table
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(scene->isCurrentScene());
}

INSTANTIATE_TEST_SUITE_P(Rules, JokerExchangeTest,
                         ::testing::Values(ExchangeCase{0, Kind::JokerOut, "ja"},
                                           ExchangeCase{1, Kind::JokerTaken, "en"}),
                         [](const auto& info) {
                             return std::string(info.param.lang) + std::to_string(info.param.rule);
                         });

// The Joker question to the human names the card the Joker stood for and warns that a hand of only a
// Joker cannot finish, in either language, on a panel inside the table.
class JokerQuestionTest : public TurnStoryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(JokerQuestionTest, NamesTheCardAndTheRiskOfTakingIt) {
    const std::string lang = GetParam();
    setSetting("gSpeed", 300);
    setRule("JkReType", 2);
    setRule("nJoker", 2);
    GetText::init(lang, TALVANE_ASSET_DIR);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return scene->humanInputType() == HumanInputType::JokerReceiveAsk; }));
    run(0.3);
    auto* ask = scene->getDiscardJokerRecieveAskButtonManager();
    std::string flat = ask->popup()->messageField()->text();
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    const std::string card = TurnLog::cardName(CardString::behaveCardOf(ask->jokerCardStr()));
    EXPECT_NE(flat.find(card), std::string::npos) << flat;
    EXPECT_NE(flat.find(lang == "ja" ? "ジョーカーだけになると上がれません" : "only a Joker cannot finish"),
              std::string::npos)
        << flat;
    const Rectangle panel = ask->popup()->getBounds(stage.get());
    EXPECT_GE(panel.x, 0.0f);
    EXPECT_LE(panel.x + panel.width, stage->stageWidth() + 0.5f);
    save("story_joker_question_" + lang + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, JokerQuestionTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

// A tunnel is told once, when it opens, with the end it now goes on from.
TEST_F(TurnStoryTest, ATunnelIsToldOnceWhenItOpens) {
    setSetting("gSpeed", 300);
    setRule("tType", 1);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return lastOf(Kind::Tunnel).has_value(); }, 1800.0));
    const TurnLog::Entry tunnel = *lastOf(Kind::Tunnel);
    ASSERT_TRUE(scene->getCaption()->isShown());
    EXPECT_NE(scene->getCaption()->view()->accessibleName().find(line(tunnel)), std::string::npos);
    EXPECT_NE(line(tunnel).find(TurnLog::cardName(tunnel.cards.front())), std::string::npos);
    const auto& all = scene->turnLoop().log().entries();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const auto& e) { return e.kind == Kind::Tunnel && e.cards == tunnel.cards; }),
              1);
    save("story_tunnel_caption_ja.png");
}

// The log survives leaving the table in the middle of a game: the next table puts the same lines back.
TEST_F(TurnStoryTest, TheLogSurvivesARestore) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return scene->turnLoop().log().entries().size() >= 8 && humanTurn(); }));
    const auto before =
        scene->turnLoop().log().lines([this](int id) { return scene->turnLoop().seatName(id); });
    scene->onSceneChanging();
    scene->dispose();
    scene->removeFromParent();
    scene.reset();
    Juggler::shared().clear();
    Popup::resetShared();
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    const auto after =
        scene->turnLoop().log().lines([this](int id) { return scene->turnLoop().seatName(id); });
    EXPECT_EQ(after, before);
    // New moments go on top of the old ones.
    ASSERT_TRUE(playUntil([&] { return scene->turnLoop().log().entries().size() > before.size(); }));
    const auto more =
        scene->turnLoop().log().lines([this](int id) { return scene->turnLoop().seatName(id); });
    EXPECT_TRUE(std::equal(before.begin(), before.end(), more.end() - static_cast<long>(before.size())));
}

// The hint button shows with the turn's buttons. Where the engine advises a pass while a card could be
// played, the line names that card and says why; with no pass left the hint never leaves a playable hand
// on a bare pass.
TEST_F(TurnStoryTest, TheHintButtonNeverWalksIntoThePassLimit) {
    setSetting("gSpeed", 300);
    setRule("nPass", 2);
    makeScene();
    int atLimit = 0, passHints = 0;
    for (int turn = 0; turn < 80 && (atLimit < 4 || passHints < 1); ++turn) {
        ASSERT_TRUE(playUntilHumanTurn([] { return true; }, 3));
        run(0.4);
        auto hint = scene->getDiscardButtonManager()->hintButton();
        ASSERT_TRUE(hint->visible());
        const bool playable = std::any_of(human()->getCards().begin(), human()->getCards().end(),
                                          [](const auto& c) { return !c->isGray() && !c->isJoker(); });
        const int left = scene->passesLeft();
        hint->dispatchEventWith(ButtonCustom::CLICK);
        auto* line = scene->getHintLine();
        if (left == 0 && playable) {
            EXPECT_GT(scene->selection().getSelectedCardsNum(), 0) << "a pass here puts the human out";
            ++atLimit;
        } else if (playable && line->isShown() && scene->selection().getSelectedCardsNum() == 0) {
            // A pass advised while a card could be played: the line says which and why.
            EXPECT_EQ(line->field()->accessibleName().rfind("おすすめはパス：", 0), 0u)
                << line->field()->accessibleName();
            if (++passHints == 1) save("story_hint_pass_ja.png");
        }
        scene->turnLoop().inputDiscard(left > 0 ? "pass" : "auto");
    }
    EXPECT_GT(atLimit, 0);
}

// The result tells the story: this game's points on every row under "今回", the reason of a seat put out
// by passes, the human's points this game above the running total; the total keeps its label. In both
// languages.
struct ResultCase {
    const char* lang;
    const char* reason;
    const char* points;
    const char* gameLine;
    const char* total;
};

class ResultStoryTest : public TurnStoryTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultStoryTest, GivesThisGamesPointsAndTheReasons) {
    const ResultCase c = GetParam();
    setSetting("gSpeed", 300);
    setRule("nPass", 1);
    GetText::init(c.lang, TALVANE_ASSET_DIR);
    makeScene();
    std::shared_ptr<GameCompletePopup> popup;
    // The human passes at every turn and is put out by passes.
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("pass");
            if (!scene->isReady()) return false;
            popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown();
        },
        600.0));
    run(0.5);
    const auto& ranks = popup->rankFields();
    ASSERT_EQ(popup->pointFields().size(), ranks.size());
    ASSERT_EQ(popup->reasonFields().size(), ranks.size());
    std::size_t humanRow = ranks.size();
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        EXPECT_FALSE(popup->pointFields()[i]->text().empty()) << i;
        if (popup->nameFields()[i]->text() == "You") humanRow = i;
    }
    ASSERT_LT(humanRow, ranks.size());
    EXPECT_EQ(popup->reasonFields()[humanRow]->text(), c.reason);
    EXPECT_TRUE(popup->reasonFields()[humanRow]->visible());
    EXPECT_EQ(popup->pointFields()[humanRow]->text(), c.points);
    ASSERT_TRUE(popup->gameLineField());
    EXPECT_EQ(popup->gameLineField()->text(), c.gameLine);
    EXPECT_EQ(popup->totalLabelField()->text(), c.total);
    // The rows' texts never overlap: the reason sits under its row, above the next.
    for (std::size_t i = 0; i + 1 < ranks.size(); ++i) {
        const float bottom = popup->reasonFields()[i]->visible()
                                 ? popup->reasonFields()[i]->y() + popup->reasonFields()[i]->height()
                                 : ranks[i]->y() + ranks[i]->height();
        EXPECT_LE(bottom, ranks[i + 1]->y() + 1.0f) << i;
    }
    // The human's place on the table reads out as the log tells it: out, why, and the place.
    auto seats = scene->getPlayerViewManager();
    const auto idx = static_cast<std::size_t>(seats->getPlayerIdxById(human()->mId));
    const auto& labels = scene->getAnimationManager()->mAgariAnimation->getRankTextFields();
    ASSERT_LT(idx, labels.size());
    ASSERT_TRUE(labels[idx]);
    EXPECT_EQ(labels[idx]->accessibleName(), scene->turnLoop().lineOf(Kind::Out, human()->mId));
    EXPECT_FALSE(labels[idx]->accessibleName().empty());
    save(std::string("story_result_") + c.lang + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultStoryTest,
                         ::testing::Values(ResultCase{"ja", "パスが上限を超えたため失格", "0点",
                                                      "今回の得点：0点", "累計"},
                                           ResultCase{"en", "Out: passed more often than allowed", "0 pts",
                                                      "This game: 0 pts", "Total"}),
                         [](const auto& info) { return std::string(info.param.lang); });

// Leaving the table while a finished game's result is up (Escape goes to the menu) and coming back deals a
// fresh game: the same finished result is never shown again.
TEST_F(TurnStoryTest, AFinishedResultIsNotShownAgainAfterLeaving) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            if (!scene->isReady()) return false;
            auto popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown();
        },
        600.0));
    scene->onSceneChanging();
    scene->dispose();
    scene->removeFromParent();
    scene.reset();
    Juggler::shared().clear();
    Popup::resetShared();
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    run(0.5);
    EXPECT_NE(scene->engine().state(), "game_complete");
    auto popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
    EXPECT_FALSE(popup && popup->isShown());
}

}  // namespace
}  // namespace talvane::testing
