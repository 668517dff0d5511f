// The table's announcements on the real engine: forbidden finishes, the rank labels of finishing seats,
// the last seat at the end of a game, the labels after a game skip and the results popup. Games are played
// out headless (the human's seat lets the engine choose) and every engine reply with a game snapshot is
// kept, so a test can wait for the moment it needs and replay a reply on a quiet table.
//
//   Stage (320 x 480)
//   └── GameScene
//       ├── sceneMC ─ GameLayer: grid, seats, the rank labels (one per seat index), the red reason label
//       └── GameCompletePopup at 0.45 of the height (a child of the scene, not modal)
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/game/GameSceneFixture.hpp"
#include "game/ReplyGameInfo.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AgariGSkipAnimation.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/animation/KinshiAgariAnimation.hpp"
#include "game/view/animation/StartAnimation.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"

namespace talvane::testing {
namespace {

std::optional<RecvDataSubGameInfo> infoOf(const JsonCmd& c) {
    return ReplyGameInfo::of(c);
}

class AnnouncementTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Replies of the game in progress only: a new game forgets the last one's.
        context.commandObserver = [this](const JsonCmd& c) {
            sent.push_back(c);
            sentAt.push_back(Juggler::shared().time());
            if (c.cmd == "new") replies.clear();
            if (c.cmd == "gSkip" && c.succeeded()) skipSounds = sound->starts().size();
            if (c.succeeded() && infoOf(c)) replies.push_back({c, sound->starts().size()});
            // The last seat's hand as it stands when the game-ending play comes back.
            auto info = c.succeeded() ? infoOf(c) : std::nullopt;
            if (info && info->isGameComplete && info->nextPlayerRankIds && scene) {
                lastHand.clear();
                if (auto seat = scene->getPlayerViewManager()->getPlayerById(info->nextPlayerRankIds->back()))
                    for (const auto& card : seat->getCards())
                        lastHand.push_back(card->mCardStr);
            }
        };
    }
    // The scene once its card views, grid and animation manager exist.
    void makeReadyScene() {
        makeScene();
        ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 10.0));
    }
    AnimationManager* manager() const { return scene->getAnimationManager(); }
    AgariAnimation& agari() const { return *manager()->mAgariAnimation; }
    std::shared_ptr<TextField> rankLabel(int playerId) const {
        int idx = scene->getPlayerViewManager()->getPlayerIdxById(playerId);
        auto& labels = agari().getRankTextFields();
        return idx >= 0 && static_cast<std::size_t>(idx) < labels.size() ? labels[idx] : nullptr;
    }
    // The first kept reply that `pred` accepts.
    template <class F>
    const JsonCmd* findReply(F pred) const {
        for (const auto& r : replies)
            if (pred(*infoOf(r.cmd))) return &r.cmd;
        return nullptr;
    }
    std::size_t soundsAtReply(const JsonCmd* reply) const {
        for (const auto& r : replies)
            if (&r.cmd == reply) return r.sounds;
        return 0;
    }
    // Sounds requested at a volume above 0 (forced completions run muted).
    std::vector<std::string> audible(std::size_t from) const {
        std::vector<std::string> out;
        const auto& s = sound->starts();
        for (std::size_t i = from; i < s.size(); ++i)
            if (s[i].volume > 0) out.push_back(s[i].path.substr(s[i].path.rfind('/') + 1));
        return out;
    }
    // A label near a seat at the table's edge still shows whole.
    void expectInsideTable(const DisplayObject& label) const {
        const Rectangle b = label.getBounds(scene->getGameLayer().get());
        EXPECT_GE(b.x, 0.0f) << label.name();
        EXPECT_LE(b.x + b.width, scene->getGameArea().width) << label.name();
    }
    // Renders the stage into <build>/tests/app/announce/<name> for a look.
    void savePicture(const std::string& name) {
        ASSERT_TRUE(canvas->render(*stage, true));
        const auto dir = std::filesystem::path(TALVANE_BINARY_DIR) / "tests" / "app" / "announce";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(PictureFile::savePng(canvas->picture(), (dir / name).string(), error)) << error;
    }
    std::size_t count(const std::vector<std::string>& v, const std::string& s) const {
        return static_cast<std::size_t>(std::count(v.begin(), v.end(), s));
    }

    struct Kept {
        JsonCmd cmd;
        std::size_t sounds;  // sounds requested before the reply came
    };
    std::vector<Kept> replies;
    std::optional<std::size_t> skipSounds;
    std::vector<std::string> lastHand;  // sounds requested before the game skip's reply
};

TEST_F(AnnouncementTest, StartLabelFlashesOverTheTableWithTheBell) {
    makeReadyScene();
    auto label = manager()->mStartAnimation->textField();
    ASSERT_TRUE(runUntil([&] { return label->parent() != nullptr; }, 30.0));
    EXPECT_EQ(label->text(), "スタート");
    EXPECT_EQ(label->color(), 0xFFFF00u);
    EXPECT_FLOAT_EQ(label->x(), scene->getGameArea().width * 0.5f);
    EXPECT_FLOAT_EQ(label->y(), scene->getGameArea().height * 0.3f + 20.0f);
    EXPECT_EQ(count(soundsPlayed(), "small-bell02.mp3"), 1u);
    EXPECT_DOUBLE_EQ(sound->starts().back().volume, 0.5 * SoundManager::masterVolume());
    run(0.1);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    savePicture("announce_start.png");
    run(0.5);
    EXPECT_EQ(label->parent(), nullptr);
}

// A pass limit of 0 puts a seat out at its first pass: "パス回数オーバー".
TEST_F(AnnouncementTest, OneForbiddenFinishTextHoldsTheListForOnePointZeroThreeSecondsBeforeTheRankLabel) {
    setRule("nPass", 0);
    makeReadyScene();
    const JsonCmd* reply = nullptr;
    ASSERT_TRUE(playUntilHumanTurn([&] {
        reply = findReply([&](const RecvDataSubGameInfo& i) {
            return i.playerKinshiAgaris.size() == 1 && i.playerId != human()->mId && !i.isGameComplete;
        });
        return reply != nullptr;
    }));
    const int seatId = infoOf(*reply)->playerId;
    // The scene announced it on its own: the reason, then the seat's label in its rank colour.
    EXPECT_EQ(infoOf(*reply)->playerKinshiAgaris.front(), "パス回数オーバー");
    ASSERT_TRUE(rankLabel(seatId));
    EXPECT_EQ(rankLabel(seatId)->text(), scene->engine().nextPlayerRank(seatId, true).value());
    EXPECT_EQ(rankLabel(seatId)->color(),
              PlayerViewManager::getRankColor(scene->engine().nextPlayerRank(seatId).value()));
    EXPECT_TRUE(scene->getPlayerViewManager()->getPlayerById(seatId)->getCards().empty());
    const auto announced = soundsPlayed(soundsAtReply(reply));
    ASSERT_EQ(count(announced, "button62.mp3"), 1u) << "the reason's buzz only; the label is silent";
    EXPECT_EQ(count(announced, "button25.mp3"), 0u);

    // Replayed at scale 1 on the quiet table, timed.
    scene->disableInput();
    run(0.5);
    manager()->timeScale(1.0);
    auto reason = manager()->mKinshiAgariAnimation->textField();
    auto label = rankLabel(seatId);
    bool called = false;
    std::size_t sounds = sound->starts().size();
    manager()->execute({manager()->mKinshiAgariAnimation.get(), manager()->mAgariAnimation.get()}, *reply,
                       [&](const JsonCmd&) { called = true; });
    frame(0.03);
    EXPECT_EQ(reason->parent(), scene->getGameLayer().get());
    EXPECT_EQ(reason->text(), "パス回数オーバー");
    EXPECT_EQ(reason->color(), 0xFF0000u);
    EXPECT_FLOAT_EQ(reason->alpha(), 0.0f) << "invisible for its first 0.1 s";
    run(0.2);
    EXPECT_FLOAT_EQ(reason->alpha(), 1.0f);
    expectInsideTable(*reason);
    savePicture("announce_forbidden_finish.png");
    EXPECT_EQ(soundsPlayed(sounds), (std::vector<std::string>{"button62.mp3"}));
    EXPECT_DOUBLE_EQ(sound->starts().back().volume, SoundManager::masterVolume());
    run(0.79);  // 1.02 s
    EXPECT_EQ(reason->parent(), scene->getGameLayer().get());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f) << "the label from the play is still up";
    frame(0.02);  // 1.04 s: the reason is gone and the label starts again from 0
    EXPECT_EQ(reason->parent(), nullptr);
    EXPECT_LT(label->alpha(), 0.2f);
    run(0.4);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    // The label stays silent; the hand's flight (empty here) still sounds.
    EXPECT_EQ(count(soundsPlayed(sounds), "button62.mp3"), 1u);
    EXPECT_EQ(count(soundsPlayed(sounds), "button25.mp3"), 0u);
    run(0.1);
    EXPECT_TRUE(called);
}

TEST_F(AnnouncementTest, AGameEndedByAPlayShowsTheFinisherThenTheLastSeatAndThePopup) {
    setSetting("gSpeed", 300);
    gameCenter->authenticated = true;
    makeReadyScene();
    std::map<int, double> shownAt;  // seat index -> time its label first became visible
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            auto& labels = agari().getRankTextFields();
            for (std::size_t i = 0; i < labels.size(); ++i)
                if (labels[i] && labels[i]->parent() && labels[i]->alpha() > 0.5f && !shownAt.count(int(i)))
                    shownAt[int(i)] = Juggler::shared().time();
            auto popup = manager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown() && popup->alpha() >= 1.0f;
        },
        900.0));
    const JsonCmd* last = findReply([](const RecvDataSubGameInfo& i) { return i.isGameComplete; });
    ASSERT_TRUE(last);
    ASSERT_EQ(last->cmd, "discard") << "ended by a play, not by a skip";
    const auto info = *infoOf(*last);
    ASSERT_TRUE(info.playerIsComplete);
    const auto& order = info.nextPlayerRankIds.value();
    const int finisher = info.playerId;
    const int lastSeat = order.back();
    auto* seats = scene->getPlayerViewManager();
    ASSERT_NE(finisher, lastSeat);
    const int fi = seats->getPlayerIdxById(finisher), li = seats->getPlayerIdxById(lastSeat);
    ASSERT_TRUE(shownAt.count(fi) && shownAt.count(li));
    EXPECT_LT(shownAt[fi], shownAt[li]) << "the finisher's label comes first";
    EXPECT_EQ(rankLabel(lastSeat)->text(), scene->engine().nextPlayerRank(lastSeat, true).value());
    EXPECT_EQ(rankLabel(lastSeat)->color(), 0xFF0000u) << "最下位";
    EXPECT_TRUE(seats->getPlayerById(lastSeat)->getCards().empty());
    ASSERT_FALSE(lastHand.empty());
    auto grid = scene->getCardViewManager()->getDiscardView();
    for (const auto& str : lastHand) {
        auto small = grid->getCard(str.substr(0, 3));
        ASSERT_TRUE(small && small->parent() == grid.get()) << str << " lies on the grid";
        EXPECT_FALSE(small->filters().empty()) << str << " is grayed";
    }
    EXPECT_TRUE(grid->getCard("S07")->filters().empty()) << "a played card is not";
    for (const auto& label : agari().getRankTextFields())
        if (label) expectInsideTable(*label);

    // The finisher's sound, then the last seat's, and no card sound for the last seat's hand.
    const auto announced = soundsPlayed(soundsAtReply(last));
    auto lastBuzz = std::find(announced.begin(), announced.end(), "button62.mp3");
    ASSERT_NE(lastBuzz, announced.end());
    EXPECT_EQ(std::count(lastBuzz, announced.end(), std::string("cardSlide5.mp3")), 0);
    EXPECT_EQ(count(announced, "conga01.mp3"), 1u);
    ASSERT_EQ(gameCenter->scores.size(), 1u) << "the total score goes to the leaderboard once";

    // The popup: one row per seat in finishing order, never the record line, held list.
    auto popup = manager()->mGameCompleteAnimation->popup();
    EXPECT_EQ(popup->parent(), scene.get());
    ASSERT_EQ(popup->rankFields().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(popup->rankFields()[i]->text(), scene->engine().nextPlayerRank(order[i], true).value());
        EXPECT_EQ(popup->nameFields()[i]->text(), seats->getPlayerById(order[i])->mName);
    }
    EXPECT_FALSE(popup->isNewBest());
    EXPECT_FALSE(popup->recordField()->visible());
    EXPECT_TRUE(manager()->isRunning()) << "the results hold the list until the next game";

    savePicture("announce_game_end.png");  // labels and popup over the finished table
}

TEST_F(AnnouncementTest, AfterAGameSkipEveryRankedSeatsLabelFadesInTogetherWithOneSound) {
    setSetting("gSpeed", 300);
    setSetting("skipG", 1);
    makeReadyScene();
    ASSERT_TRUE(playUntil([&] { return skipSounds.has_value(); }));
    // The skip's own list started in that frame: every label, also those up since their seat finished,
    // fades in again from 0, all at the same pace.
    auto& labels = agari().getRankTextFields();
    const int seats = scene->getPlayerViewManager()->getPlayersNum();
    ASSERT_GE(static_cast<int>(labels.size()), seats);
    ASSERT_TRUE(labels[0]);
    const float a0 = labels[0]->alpha();
    EXPECT_LT(a0, 1.0f);
    for (int i = 0; i < seats; ++i) {
        ASSERT_TRUE(labels[i]) << i;
        EXPECT_FALSE(labels[i]->text().empty()) << i;
        EXPECT_EQ(labels[i]->parent(), scene->getGameLayer().get()) << i;
        EXPECT_FLOAT_EQ(labels[i]->alpha(), a0) << i;
    }
    run(0.3);
    for (int i = 0; i < seats; ++i)
        EXPECT_FLOAT_EQ(labels[i]->alpha(), 1.0f) << i;
    const auto after = audible(*skipSounds);
    EXPECT_EQ(count(after, "button25.mp3"), 1u);
    EXPECT_EQ(count(after, "button62.mp3"), 0u);
    EXPECT_EQ(count(after, "conga01.mp3"), 1u);
    EXPECT_TRUE(manager()->mGameCompleteAnimation->popup()->isShown());
}

// A made-up final snapshot on a quiet table of eight seats: the popup's rows, its buttons and the record
// line that never shows.
TEST_F(AnnouncementTest, ResultsPopupOfEightSeatsIgnoresTheRecordFlagAndItsButtonsAct) {
    setSetting("playerNum", 8);
    makeReadyScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    scene->disableInput();
    run(0.5);
    auto* seats = scene->getPlayerViewManager();
    ASSERT_EQ(seats->getPlayersNum(), 8);

    RecvDataSubGameInfo info;
    info.playerId = seats->getPlayerIdByIdx(1);
    info.playerIsComplete = true;
    info.isGameComplete = true;
    info.nextPlayerRankIds = std::vector<int32_t>{};
    for (int i = 7; i >= 0; --i)
        info.nextPlayerRankIds->push_back(seats->getPlayerIdByIdx(i));
    info.totalScore = 1200;
    info.totalScoreBest = 1200;
    info.isTotalScoreUpdating = true;
    info.currentFirstRenzokuNum = 3;
    JsonCmd reply = JsonCmd::create("discard");
    reply.result = true;
    reply.engineState = "game_complete";
    auto data = std::make_shared<RecvDataDiscard>();
    data->playerId = info.playerId;
    data->discardCards = {"pass"};
    data->gameInfo = info;
    reply.recvData = data;

    bool called = false;
    std::size_t sounds = sound->starts().size();
    manager()->execute({manager()->mGameCompleteAnimation.get()}, reply,
                       [&](const JsonCmd&) { called = true; });
    auto popup = manager()->mGameCompleteAnimation->popup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FALSE(popup->isModal());
    EXPECT_FLOAT_EQ(popup->alpha(), 0.0f);
    run(0.1);
    EXPECT_FLOAT_EQ(popup->alpha(), 1.0f);
    EXPECT_EQ(soundsPlayed(sounds), (std::vector<std::string>{"conga01.mp3"}));
    ASSERT_EQ(popup->nameFields().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(popup->nameFields()[i]->text(), seats->getPlayerById((*info.nextPlayerRankIds)[i])->mName);
    EXPECT_EQ(popup->nameFields().back()->text(), "You");
    EXPECT_FALSE(popup->isNewBest());
    EXPECT_FALSE(popup->recordField()->visible());
    EXPECT_EQ(popup->streak(), 3);
    EXPECT_EQ(popup->scoreField()->text(), "1,200");
    run(5.0);
    EXPECT_FALSE(called) << "the results never end the list";
    EXPECT_TRUE(manager()->isRunning());

    // "成績" leaves the popup up; "次のゲーム" hides it and starts the next game.
    Event ok(ButtonCustom::CLICK);
    popup->okButton()->dispatchEvent(ok);
    EXPECT_TRUE(popup->isShown());
    const std::size_t before = sent.size();
    Event next(ButtonCustom::CLICK);
    popup->cancelButton()->dispatchEvent(next);
    EXPECT_FALSE(popup->isShown());
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(countOf("new", before), 1u);
    EXPECT_FALSE(manager()->isRunning());
}

// At the end the ranking is what a player reads: the whole board (grid, seats, their rank labels) lies
// under a shade below the dark panel, the points are labelled as the running total, and no seat still
// shows its turn.
TEST_F(AnnouncementTest, TheResultShadesTheBoardAndItsLabelsAndNoSeatKeepsItsTurn) {
    setSetting("gSpeed", 300);
    makeReadyScene();
    ASSERT_TRUE(runUntil(
        [&] {
            auto p = manager()->mGameCompleteAnimation->popup();
            if (p && p->isShown()) return true;
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            return false;
        },
        600.0));
    run(0.2);
    auto popup = manager()->mGameCompleteAnimation->popup();
    const Rectangle shade = popup->shade()->getBounds(stage.get());
    EXPECT_NEAR(shade.x, 0.0f, 0.5f);
    EXPECT_NEAR(shade.y, 0.0f, 0.5f);
    EXPECT_NEAR(shade.width, stage->stageWidth(), 0.5f);
    EXPECT_NEAR(shade.height, stage->stageHeight(), 0.5f);
    EXPECT_GE(popup->shade()->alpha(), 0.4f);
    EXPECT_GE(popup->background()->alpha(), 0.85f);
    EXPECT_FALSE(popup->shade()->touchable());
    // The labels live in the game layer, under the popup that carries the shade.
    EXPECT_GT(scene->getChildIndex(popup.get()), scene->getChildIndex(scene->sceneMC().get()));
    int labels = 0;
    for (const auto& label : manager()->mAgariAnimation->getRankTextFields())
        if (label && label->parent()) {
            EXPECT_EQ(label->parent(), scene->getGameLayer().get());
            ++labels;
        }
    EXPECT_EQ(labels, 4);
    EXPECT_EQ(popup->totalLabelField()->text(), "累計");
    for (const auto& seat : scene->getPlayerViewManager()->getPlayers())
        EXPECT_FALSE(seat->mTurn) << seat->mName;
    EXPECT_EQ(scene->getPlayerViewManager()->getCurrentPlayerView(), nullptr);
    ASSERT_TRUE(canvas->render(*stage, true));
    // The shade darkens the felt beside the panel.
    const uint32_t shaded = canvas->pixel(20, 12);
    popup->shade()->setVisible(false);
    ASSERT_TRUE(canvas->render(*stage, true));
    const uint32_t bare = canvas->pixel(20, 12);
    popup->shade()->setVisible(true);
    EXPECT_LT((shaded >> 8) & 0xFF, ((bare >> 8) & 0xFF) * 0.6);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    EXPECT_TRUE(
        PictureFile::savePng(canvas->picture(), std::string(TALVANE_BINARY_DIR) + "/table_result.png", error))
        << error;
}

TEST_F(AnnouncementTest, ResetClearsTheRankLabelsAndHidesThePopupForTheNextGame) {
    setSetting("gSpeed", 300);
    setSetting("skipG", 1);
    makeReadyScene();
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            auto popup = manager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown();
        },
        900.0));
    auto labels = agari().getRankTextFields();
    scene->onNextGame();
    EXPECT_FALSE(manager()->mGameCompleteAnimation->popup()->isShown());
    for (const auto& label : labels) {
        if (!label) continue;
        EXPECT_EQ(label->parent(), nullptr);
        EXPECT_TRUE(label->text().empty());
    }
    // The same label objects serve the next game.
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            auto& now = agari().getRankTextFields();
            return !now.empty() && now[0] && now[0]->parent();
        },
        900.0));
    EXPECT_EQ(agari().getRankTextFields()[0], labels[0]);
}

TEST_F(AnnouncementTest, EightSeatsPlayedOutGiveEightLabelsOnTheTableAndEightRows) {
    setSetting("gSpeed", 300);
    setSetting("playerNum", 8);
    makeReadyScene();
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            auto popup = manager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown() && popup->alpha() >= 1.0f;
        },
        900.0));
    run(0.5);
    auto popup = manager()->mGameCompleteAnimation->popup();
    EXPECT_EQ(popup->rankFields().size(), 8u);
    EXPECT_EQ(popup->nameFields().size(), 8u);
    const auto& labels = agari().getRankTextFields();
    ASSERT_GE(labels.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(labels[i]) << i;
        EXPECT_FALSE(labels[i]->text().empty()) << i;
        EXPECT_FLOAT_EQ(labels[i]->alpha(), 1.0f) << i;
        expectInsideTable(*labels[i]);
    }
    savePicture("announce_game_end_8.png");
}

}  // namespace
}  // namespace talvane::testing
