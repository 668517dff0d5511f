// A saved game put back on a new table scene, one case per saved engine state, on the real engine and a
// stepped clock. The saved record is caught at the "save" that follows the wanted state (the scene saves
// after every turn), written back to the store, and a fresh scene is made over it:
//   Stage ─ GameScene (new) ─ sceneMC ─ GameLayer (grid with the restored cards, seats with their hands)
//                          └─ buttons and popups (skip button, Joker question, result popup)
#include <gtest/gtest.h>

#include <set>

#include "app/game/GameSceneFixture.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/Card.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"

namespace talvane::testing {
namespace {

class RestoreTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        context.commandObserver = [this](const JsonCmd& c) {
            sent.push_back(c);
            sentAt.push_back(Juggler::shared().time());
            if (c.cmd == "save" && c.succeeded() && !captured && wanted && wanted(c)) {
                captured = SharedObject::getLocal("Save")->data();
            }
        };
    }

    // Plays on (the engine choosing for the human) until a save is taken that `want` accepts.
    template <class F>
    bool captureSave(F want, double limit = 900.0) {
        wanted = want;
        captured.reset();
        return playUntil([&] { return captured.has_value(); }, limit);
    }
    bool captureState(const std::string& state) {
        return captureSave([state](const JsonCmd& c) { return c.engineState == state; });
    }

    // The old scene goes as the scene manager lets it go; the captured record is stored and a new scene
    // restores it. Commands and sounds are counted from here.
    void restart() {
        wanted = nullptr;
        scene->dispose();
        scene->removeFromParent();
        scene.reset();
        Juggler::shared().clear();
        Popup::resetShared();
        if (captured) {
            auto store = SharedObject::getLocal("Save");
            store->data() = *captured;
            ASSERT_TRUE(store->flush());
        }
        sent.clear();
        sentAt.clear();
        soundsFrom = sound->starts().size();
        makeScene();
        ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    }
    std::shared_ptr<RecvDataLoad> loaded() const {
        for (const auto& c : sent)
            if (c.cmd == "load") return RecvDataLoad::get(c.recvData);
        return nullptr;
    }
    // The cards the grid shows (its cards with a parent), by string.
    std::set<std::string> gridCards() const {
        std::set<std::string> out;
        for (const auto& c : scene->getCardViewManager()->getDiscardView()->cards())
            if (c->parent() && c->visible()) out.insert(c->mCardStr);
        return out;
    }
    std::vector<std::string> handOf(PlayerView& p) const {
        std::vector<std::string> out;
        for (const auto& c : p.getCards())
            out.push_back(c->mCardStr);
        return out;
    }
    std::size_t indexOf(const std::vector<std::string>& names, const std::string& cmd) const {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), cmd) - names.begin());
    }

    // Sounds started at a volume above 0 since the restart (muted ones start silently).
    std::vector<std::string> audibleSounds() const {
        std::vector<std::string> out;
        const auto& s = sound->starts();
        for (std::size_t i = soundsFrom; i < s.size(); ++i)
            if (s[i].volume > 0.0) out.push_back(s[i].path.substr(s[i].path.rfind('/') + 1));
        return out;
    }
    static std::vector<std::string> withoutSevens(std::vector<std::string> hand) {
        std::erase_if(hand, [](const std::string& c) { return c.substr(1, 2) == "07"; });
        return hand;
    }

    std::function<bool(const JsonCmd&)> wanted;
    std::optional<nlohmann::json> captured;
    std::size_t soundsFrom = 0;
};

// Nothing usable in the store: a fresh game is dealt with no question, whatever the store held.
TEST_F(RestoreTest, WithoutAUsableSavedGameAFreshGameIsDealt) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool loadSucceeds;
    };
    const std::vector<Case> cases = {
        {"nothing stored", [] {}, false},
        {"a damaged record",
         [] {
             auto s = SharedObject::getLocal("Save");
             s->data() = {{"save1", {{"mState", "wait_discard"}, {"mSeed", "x"}, {"mPlayerManager", 3}}}};
             ASSERT_TRUE(s->flush());
         },
         false},
        {"a game that had ended",
         [this] {
             makeScene();
             ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
             scene->dispose();  // the engine's game ends
             ASSERT_TRUE(scene->engine().save());
             scene->removeFromParent();
             scene.reset();
             Juggler::shared().clear();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedObject::getLocal("Save")->data() = nlohmann::json::object();
        ASSERT_TRUE(SharedObject::getLocal("Save")->flush());
        c.store();
        sent.clear();
        makeScene();
        ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
        auto n = names();
        ASSERT_LT(indexOf(n, "load"), n.size());
        EXPECT_EQ(sent[indexOf(n, "load")].succeeded(), c.loadSucceeds);
        EXPECT_EQ(scene->engine().state(), "wait_discard7");
        EXPECT_EQ(human()->getCards().size(), 13u);  // 52 cards, four seats
        EXPECT_FALSE(scene->getNewGamePopup()->isShown());
        scene->removeFromParent();
        scene.reset();
        Juggler::shared().clear();
    }
}

TEST_F(RestoreTest, BeforeTheSevensTheDealIsRedoneAndTheSevensAreLaidWithTheirAnimation) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    ASSERT_EQ(scene->engine().state(), "wait_discard7");
    ASSERT_TRUE(scene->engine().save());
    captured = SharedObject::getLocal("Save")->data();
    const auto savedHand = handOf(*human());
    restart();

    auto n = names();
    ASSERT_LT(indexOf(n, "load"), indexOf(n, "discard7"));
    ASSERT_LT(indexOf(n, "discard7"), n.size());
    // The 7s leave the hands as the lay-out starts.
    EXPECT_EQ(withoutSevens(handOf(*human())), withoutSevens(savedHand));
    // Every seat's cards are in its hand at once; the 7s then fly to the grid over time.
    for (const auto& p : scene->getPlayerViewManager()->getPlayers())
        for (const auto& c : p->getCards())
            EXPECT_EQ(c->parent(), p.get()) << c->mCardStr;
    EXPECT_TRUE(gridCards().empty());
    ASSERT_TRUE(runUntil([&] { return gridCards().size() >= 4; }, 10.0));
    EXPECT_TRUE(runUntil([&] { return countOf("start") == 1; }, 10.0));
}

TEST_F(RestoreTest, AtTheStartTheSevensAreOnTheGridAndTheStartIsSent) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->engine().state() == "start"; }, 20.0));
    ASSERT_TRUE(scene->engine().save());
    captured = SharedObject::getLocal("Save")->data();
    restart();

    auto n = names();
    ASSERT_LT(indexOf(n, "load"), indexOf(n, "start"));
    EXPECT_EQ(indexOf(n, "discard7"), n.size());
    const auto grid = gridCards();
    for (const char* seven : {"S07", "H07", "D07", "C07"})
        EXPECT_TRUE(grid.count(seven)) << seven;
    EXPECT_TRUE(runUntil([&] { return humanTurn() || countOf("discard") > 0; }, 20.0));
}

TEST_F(RestoreTest, OnTheHumansTurnHandGridAndTurnComeBackSilentlyWithInputOn) {
    setSetting("gSpeed", 300);
    makeScene();
    int turns = 0;
    ASSERT_TRUE(playUntilHumanTurn([&] { return ++turns >= 3; }));
    const auto savedHand = handOf(*human());
    const auto savedGrid = gridCards();
    ASSERT_GT(savedGrid.size(), 4u);
    captured = SharedObject::getLocal("Save")->data();
    restart();

    EXPECT_EQ(handOf(*human()), savedHand);
    EXPECT_EQ(gridCards(), savedGrid);
    EXPECT_TRUE(humanTurn());
    EXPECT_EQ(scene->getPlayerViewManager()->getCurrentPlayerView(), human().get());
    EXPECT_EQ(audibleSounds(), std::vector<std::string>{});
    // The restored hand answers the engine like the saved one: some card can be played or passing is open.
    bool playable = scene->selection().canPass();
    for (const auto& c : human()->getCards())
        playable = playable || !c->isGray();
    EXPECT_TRUE(playable);

    run(0.5);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    ASSERT_TRUE(PictureFile::savePng(canvas->picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/table_restored.png", error))
        << error;
}

TEST_F(RestoreTest, ACardSavedForAComputerSeatGoesOnWithThatSeatsPlay) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(captureSave([&](const JsonCmd& c) {
        return c.engineState == "wait_discard" && !humanTurn() && countOf("discard") > 6 &&
               scene->getPlayerViewManager()->getCurrentPlayerView() != nullptr;
    }));
    restart();
    auto data = loaded();
    ASSERT_TRUE(data);
    ASSERT_NE(data->turnId, human()->mId);
    ASSERT_TRUE(runUntil([&] { return countOf("discard") > 0; }, 5.0));
    const JsonCmd* first = nullptr;
    for (const auto& c : sent)
        if (c.cmd == "discard" && !first) first = &c;
    EXPECT_EQ(first->params[0], data->turnId);
}

// A position laid out on an engine of its own and saved: spades 7 and 8 on the table, the human to play the
// 10 of spades with a Joker standing for the 9, which another seat holds. The save is taken in the state
// that follows, the forced play of that 9.
TEST_F(RestoreTest, APendingJokerMoveIsPlayedOnAfterTheRestore) {
    setSetting("gSpeed", 300);
    setRule("nJoker", 2);
    setRule("start", 5);  // the human starts
    {
        TalvaneGameEngine engine([] { return std::int64_t{4242}; }, [] { return 0.5; });
        auto send = [&engine](const std::string& cmd, nlohmann::json params = nlohmann::json::array()) {
            JsonCmd c = JsonCmd::create(cmd, params);
            engine.recvCmd(c);
            return c;
        };
        ASSERT_TRUE(send("init").succeeded());
        ASSERT_TRUE(send("new", nlohmann::json::array({"1"})).succeeded());
        ASSERT_TRUE(send("discard7").succeeded());
        ASSERT_TRUE(send("start").succeeded());
        CardManager& cm = *engine.getCardManager();
        Player* human = engine.getPlayerManager()->getCurrentPlayer();
        ASSERT_TRUE(human && human->getType() == Player::TYPE_HUMAN);
        for (const auto& p : engine.getPlayerManager()->getPlayers())
            p->getCards().clear();
        cm.getDiscardedCardsBitTbls() = {(1 << 7) | (1 << 8), 0, 0, 0};
        cm.getTempJokerCards().clear();
        cm.getUsedJokerCards().clear();
        for (const char* s : {"S10", "J01", "H02"})
            human->getCards().push_back(CardManager::findCardFromString(s, cm.getAllCards()));
        std::size_t other = 0;
        const auto& players = engine.getPlayerManager()->getPlayers();
        for (int i = 0; i < 52 + cm.getJokerNum(); ++i) {
            Card* c = cm.cardAt(static_cast<std::size_t>(i));
            if (c->isJoker()) {
                if (c->getNumber() != 1) cm.getUsedJokerCards().push_back(c);
                continue;
            }
            const bool onTable = c->getSuit() == 0 && (c->getNumber() == 7 || c->getNumber() == 8);
            const bool inHand = c->getSuit() == 0 && c->getNumber() == 10;
            const bool h02 = c->getSuit() == 2 && c->getNumber() == 2;
            if (onTable || inHand || h02) continue;
            Player* p = nullptr;
            do {
                p = players[other++ % players.size()].get();
            } while (p == human);
            p->getCards().push_back(c);
        }
        cm.makeDiscardableCardsLists();
        ASSERT_TRUE(send("discard", nlohmann::json::array({human->getId(), "S10 J01"})).succeeded());
        ASSERT_EQ(engine.getState(), "wait_discard_jb");
        ASSERT_TRUE(send("save").succeeded());
    }
    sent.clear();
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    ASSERT_TRUE(loaded());
    auto n = names();
    EXPECT_LT(indexOf(n, "load"), indexOf(n, "discard_jb"));
    EXPECT_LT(indexOf(n, "discard_jb"), n.size());
}

TEST_F(RestoreTest, TheJokerQuestionToTheHumanIsUpAtOnce) {
    setSetting("gSpeed", 300);
    setRule("JkReType", 2);
    setRule("nJoker", 2);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return scene->humanInputType() == HumanInputType::JokerReceiveAsk; }));
    const std::string joker = scene->getDiscardJokerRecieveAskButtonManager()->jokerCardStr();
    captured = SharedObject::getLocal("Save")->data();
    restart();

    auto* ask = scene->getDiscardJokerRecieveAskButtonManager();
    EXPECT_EQ(scene->engine().state(), "wait_discard_jra");
    EXPECT_EQ(scene->humanInputType(), HumanInputType::JokerReceiveAsk);
    EXPECT_TRUE(ask->popup()->isShown());
    EXPECT_EQ(ask->jokerCardStr(), joker);
    EXPECT_EQ(countOf("discard_jra"), 0u);
    // The answer goes to the engine as for a question asked in play.
    ask->popup()->okButton()->dispatchEventWith(ButtonCustom::CLICK);
    ASSERT_EQ(countOf("discard_jra"), 1u);
    EXPECT_TRUE(sent.back().cmd == "save" || sent.back().cmd == "discard_jra");
}

TEST_F(RestoreTest, AFinishedGameShowsItsResultAtOnceWithoutSound) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(captureState("game_complete"));
    restart();

    EXPECT_EQ(scene->engine().state(), "game_complete");
    auto popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(audibleSounds(), std::vector<std::string>{});
    run(0.5);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    ASSERT_TRUE(PictureFile::savePng(canvas->picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/table_restored_complete.png", error))
        << error;
}

TEST_F(RestoreTest, WithTheHumanOutTheSkipButtonShows) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(captureSave([&](const JsonCmd& c) {
        return scene->turnLoop().getHumanPlayerComplete() && c.engineState == "wait_discard";
    }));
    restart();
    EXPECT_TRUE(scene->turnLoop().getHumanPlayerComplete());
    EXPECT_TRUE(scene->getGameSkipButtonManager()->executeButton()->visible());
}

TEST_F(RestoreTest, WithTheHumanOutAndSkipOnTheRestIsSkippedAtOnce) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(captureSave([&](const JsonCmd& c) {
        return scene->turnLoop().getHumanPlayerComplete() && c.engineState == "wait_discard";
    }));
    setSetting("skipG", 1);
    restart();
    run(0.1);
    EXPECT_EQ(countOf("gSkip"), 1u);
    EXPECT_EQ(scene->engine().state(), "game_complete");
}

// Jokers on the table: one standing for no card sits in the row above the grid, one standing for a card in
// that card's slot, below the card itself when that card has been played since (the Joker's question is
// then still open).
struct JokerCase {
    const char* name;
    bool covered;  // the saved table has a Joker under its card (else a bare Joker)
};

class JokerRestoreTest : public RestoreTest, public ::testing::WithParamInterface<JokerCase> {};

TEST_P(JokerRestoreTest, JokersOnTheTableComeBackWhereTheyLay) {
    const bool wantCovered = GetParam().covered;
    setSetting("gSpeed", 300);
    setRule("nJoker", 2);
    if (wantCovered) setRule("JkReType", 2);
    makeScene();
    // Covered: the human's Joker question is open (the last save). Bare: a Joker was declined and stays
    // on the table.
    if (wantCovered) {
        ASSERT_TRUE(playUntil([&] { return scene->humanInputType() == HumanInputType::JokerReceiveAsk; }));
        captured = SharedObject::getLocal("Save")->data();
    } else {
        ASSERT_TRUE(captureSave([&](const JsonCmd& c) {
            return sent.size() >= 2 && sent[sent.size() - 2].cmd == "discard_jra" &&
                   sent[sent.size() - 2].params[2] == "false" && c.engineState == "wait_discard";
        }));
    }
    restart();
    auto data = loaded();
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->discardedJokerCards.empty());
    auto grid = scene->getCardViewManager()->getDiscardView();
    int coveredSeen = 0, bareSeen = 0;
    for (const auto& str : data->discardedJokerCards) {
        auto joker = grid->getCard(str.substr(0, 3));
        ASSERT_TRUE(joker && joker->parent() == grid.get()) << str;
        const Point expected = grid->getCardPosition(str);
        EXPECT_NEAR(joker->x(), expected.x, 0.5f) << str;
        EXPECT_NEAR(joker->y(), expected.y, 0.5f) << str;
        if (str.size() > 3) {
            auto card = grid->getCard(str.substr(4, 3));
            if (card && card->parent() == grid.get()) {
                EXPECT_LT(grid->getChildIndex(joker.get()), grid->getChildIndex(card.get())) << str;
                ++coveredSeen;
            }
        } else {
            ++bareSeen;
            for (const char* ace : {"S01", "H01", "D01", "C01"})
                EXPECT_LT(joker->y(), grid->getCardPosition(ace).y) << str;
        }
    }
    EXPECT_GE(wantCovered ? coveredSeen : bareSeen, 1) << nlohmann::json(data->discardedJokerCards).dump();
}

INSTANTIATE_TEST_SUITE_P(Jokers, JokerRestoreTest,
                         ::testing::Values(JokerCase{"UnderItsCard", true}, JokerCase{"AboveTheGrid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvane::testing
