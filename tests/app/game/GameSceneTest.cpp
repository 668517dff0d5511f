// The table scene as the engine's driver: the start-up commands, pacing by game speed, the human's turn
// and its buttons, auto pass, the Joker question, the end of a game, the new-game confirmation and the
// game skip.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "platform/display/TextField.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, WithoutASavedGameTheSceneStartsTwiceAndDealsTheSecondGame) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    std::vector<std::string> settings{"getS", "getS", "getS", "getS", "getS"};
    std::vector<std::string> expected{"init", "gcso", "end"};
    expected.insert(expected.end(), settings.begin(), settings.end());
    expected.insert(expected.end(), {"load", "new", "end"});
    expected.insert(expected.end(), settings.begin(), settings.end());
    expected.push_back("new");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(scene->engine().state(), "wait_discard7");
    ASSERT_TRUE(runUntil([&] { return countOf("start") == 1; }, 20.0));
    auto after = names(expected.size());
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "discard7");
    EXPECT_EQ(after[1], "start");
}

// Seconds from a computer seat's "discard" to the start of its animation, for its first play and its
// first pass.
struct Pace {
    double play = -1, pass = -1;
};

class PacingTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, double>> {};

TEST_P(PacingTest, AComputerPlayWaitsHalfASecondAndAPassATenthScaledByTheGameSpeed) {
    if (GetParam().first > 0) {
        setSetting("gSpeed", GetParam().first);
    } else {
        storeSettingRaw("gSpeed", GetParam().first);
    }
    makeScene();
    const double scale = GetParam().second;
    Pace pace;
    std::size_t seen = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            if (scene->engine().state() == "game_complete") scene->onNextGame();
            for (; seen < sent.size(); ++seen) {
                const auto& c = sent[seen];
                if (c.cmd != "discard" || c.params[0] == 0 || !c.succeeded()) continue;
                bool pass = RecvDataDiscard::get(c.recvData)->discardCards.front() == "pass";
                if ((pass ? pace.pass : pace.play) >= 0) continue;
                double sentTime = sentAt[seen];
                while (!scene->getAnimationManager()->isRunning())
                    frame(0.0005);
                (pass ? pace.pass : pace.play) = Juggler::shared().time() - sentTime;
            }
            return pace.play >= 0 && pace.pass >= 0;
        },
        600.0));
    EXPECT_NEAR(pace.play, 0.5 / scale, 0.002);
    EXPECT_NEAR(pace.pass, 0.1 / scale, 0.002);
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, PacingTest,
                         ::testing::Values(std::pair{300, 3.0}, std::pair{90, 0.9}, std::pair{0, 1.0},
                                           std::pair{-5, 1.0}));

TEST_F(GameSceneTest, TheHumansTurnOffersPassThenCancelAndPlayAsTheSelectionGrows) {
    setSetting("cSmode", 1);
    makeScene();
    ASSERT_TRUE(playUntilHumanTurn([&] { return scene->selection().canPass(); }));
    run(0.5);
    auto* buttons = scene->getDiscardButtonManager();
    EXPECT_EQ(scene->getCurrentButtonManager(), buttons);
    EXPECT_TRUE(buttons->passButton()->visible());
    EXPECT_FALSE(buttons->cancelButton()->visible());
    EXPECT_FALSE(buttons->executeButton()->visible());
    EXPECT_NEAR(buttons->passButton()->y(), buttons->passButtonPt().y, 0.01);

    // Every card that cannot be played shows its gray face; a playable one does not.
    std::shared_ptr<CardView> playable;
    for (const auto& c : human()->getCards()) {
        if (!c->isGray()) playable = c;
    }
    ASSERT_TRUE(playable);
    auto at = pointOn(playable);
    ASSERT_TRUE(at);
    tap(*at);
    run(0.5);
    EXPECT_EQ(scene->selection().getSelectedCardsStr(), playable->mCardStr);
    EXPECT_FALSE(buttons->passButton()->visible());
    EXPECT_TRUE(buttons->cancelButton()->visible());
    EXPECT_TRUE(buttons->executeButton()->visible());

    // Cancelled and chosen again at once: the buttons that were fading out come back and stay.
    scene->selection().onButtonCancel();
    tap(*at);
    run(0.5);
    EXPECT_TRUE(buttons->executeButton()->visible());
    EXPECT_TRUE(buttons->cancelButton()->visible());
    EXPECT_FALSE(buttons->passButton()->visible());

    // The play button sends the selection; the human's play is shown at once and input ends.
    std::size_t before = sent.size();
    buttons->executeButton()->dispatchEventWith(ButtonCustom::CLICK);
    ASSERT_GT(sent.size(), before);
    auto play =
        std::find_if(sent.begin() + before, sent.end(), [](const JsonCmd& c) { return c.cmd == "discard"; });
    ASSERT_NE(play, sent.end());
    EXPECT_EQ(play->params, nlohmann::json::array({human()->mId, playable->mCardStr}));
    EXPECT_TRUE(scene->getAnimationManager()->isRunning());
    EXPECT_EQ(scene->humanInputType(), HumanInputType::Disabled);
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
    run(0.6);
    auto grid = scene->getCardViewManager()->getDiscardView();
    EXPECT_EQ(grid->getCard(playable->mCardStr)->parent(), grid.get());
    EXPECT_EQ(playable->parent(), nullptr);
}

TEST_F(GameSceneTest, TouchesOnTheTableCancelExceptNearAVisibleButtonAndAReleaseUnselects) {
    setSetting("cSmode", 1);
    makeScene();
    ASSERT_TRUE(playUntilHumanTurn([&] {
        return std::any_of(human()->getCards().begin(), human()->getCards().end(),
                           [](const auto& c) { return !c->isGray(); });
    }));
    run(0.5);
    std::shared_ptr<CardView> playable;
    for (const auto& c : human()->getCards()) {
        if (!c->isGray()) playable = c;
    }
    auto at = pointOn(playable);
    ASSERT_TRUE(at);
    tap(*at);
    run(0.5);
    ASSERT_EQ(scene->selection().getSelectedCardsNum(), 1);

    // Just outside the cancel button, within 30% of its size: nothing changes.
    auto cancel = scene->getDiscardButtonManager()->cancelButton();
    Rectangle b = cancel->getBounds(stage.get());
    tap({b.x - b.width * 0.2f, b.y + b.height * 0.5f});
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 1);
    // The empty felt between the grid and the hand clears the selection.
    tap({160.0f, 250.0f});
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
    EXPECT_FALSE(playable->isGray());

    // Touching the selected card again and releasing it where it lies unselects it.
    tap(*at);
    ASSERT_EQ(scene->selection().getSelectedCardsNum(), 1);
    run(0.5);
    at = pointOn(playable);
    ASSERT_TRUE(at);
    touch(*at, TouchPhase::Began);
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 1);
    touch(*at, TouchPhase::Ended);
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
}

TEST_F(GameSceneTest, AutoPassPassesWithoutATouchAndShowsTheAutomaticLabel) {
    setSetting("auPass", 1);
    makeScene();
    auto* m = [&] {
        EXPECT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
        return scene->getAnimationManager();
    }();
    bool seen = false;
    std::size_t checked = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            if (scene->engine().state() == "game_complete") scene->onNextGame();
            for (; checked < sent.size(); ++checked) {
                const auto& c = sent[checked];
                if (c.cmd == "discard" && c.params[0] == 0 && c.params[1] == "pass" && c.succeeded()) {
                    seen = true;
                    break;
                }
            }
            return seen;
        },
        600.0));
    // Sent by the scene itself: no button stays up and the wait is a tenth of a second.
    auto* buttons = scene->getDiscardButtonManager();
    EXPECT_FALSE(buttons->passButton()->visible());
    EXPECT_TRUE(scene->turnLoop().getAutoPassed());
    std::size_t sounds = sound->starts().size();
    ASSERT_TRUE(
        runUntil([&] { return m->mDiscardAnimation->autoPassTextField()->parent() != nullptr; }, 0.2));
    EXPECT_EQ(m->mDiscardAnimation->autoPassTextField()->text(), "自動パス");
    run(0.05);
    auto played = soundsPlayed(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "chipLay2.mp3"), played.end());
    run(0.4);
    EXPECT_EQ(m->mDiscardAnimation->autoPassTextField()->parent(), nullptr);
}

TEST_F(GameSceneTest, AfterAGameCompletesNothingIsSentUntilTheNextGame) {
    setSetting("gSpeed", 300);
    gameCenter->authenticated = true;
    makeScene();
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            return scene->engine().state() == "game_complete";
        },
        600.0));
    run(1.0);
    std::size_t count = sent.size();
    // The total score went to the leaderboard once.
    EXPECT_EQ(countOf("getSc"), 1u);
    ASSERT_EQ(gameCenter->scores.size(), 1u);
    EXPECT_EQ(gameCenter->scores[0].first, Common::LEADERBOARD_ID);
    run(5.0);
    EXPECT_EQ(sent.size(), count);
    scene->onNextGame();
    EXPECT_EQ(names(count).front(), "end");
    EXPECT_EQ(scene->engine().state(), "wait_discard7");
}

}  // namespace
}  // namespace talvane::testing

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, ACardPlayableOnlyAloneReplacesASelectionItDoesNotFit) {
    setSetting("cSmode", 1);
    makeScene();
    auto playable = [&] {
        std::vector<std::shared_ptr<CardView>> out;
        for (const auto& c : human()->getCards()) {
            if (!c->isGray() && !c->isJoker()) out.push_back(c);
        }
        return out;
    };
    ASSERT_TRUE(playUntil([&] { return humanTurn() && playable().size() >= 2; }));
    auto cards = playable();
    auto first = pointOn(cards[0]), second = pointOn(cards[1]);
    ASSERT_TRUE(first && second);
    tap(*first);
    ASSERT_EQ(scene->selection().getSelectedCardsStr(), cards[0]->mCardStr);
    // With the first one raised the second shows gray, yet a touch on it starts the selection anew.
    EXPECT_TRUE(cards[1]->isGray());
    tap(*second);
    EXPECT_EQ(scene->selection().getSelectedCardsStr(), cards[1]->mCardStr);
    EXPECT_FALSE(cards[1]->isGray());
    run(0.5);
    EXPECT_FLOAT_EQ(cards[0]->y(), cards[0]->mUnSelectedY);
    EXPECT_FLOAT_EQ(cards[1]->y(), cards[1]->mSelectedY);
}

// A tap on the hand asks the engine only about the cards that could join the selection: no more commands
// than the cards playable alone and the three questions of the tap (the set or the card's reason, play,
// pass), however long the hand. Asking about every card after every tap sent 14 to 16 for a 12-card hand.
TEST_F(GameSceneTest, ATapOnTheHandSendsAFewCommandsWhateverTheHandsLength) {
    for (int mode : {Setting::CARD_SELECT_MODE_QUICK, Setting::CARD_SELECT_MODE_NORMAL}) {
        SCOPED_TRACE(mode);
        if (mode != Setting::CARD_SELECT_MODE_QUICK) setSetting("cSmode", mode);
        makeScene();
        const auto playableAlone = [&] {
            const auto& cards = human()->getCards();
            return static_cast<std::size_t>(
                std::count_if(cards.begin(), cards.end(), [](const auto& c) { return !c->isGray(); }));
        };
        ASSERT_TRUE(
            playUntil([&] { return humanTurn() && human()->getCards().size() >= 10 && playableAlone(); }));
        run(0.5);
        const std::size_t alone = playableAlone();
        int taps = 0;
        for (const auto& c : std::vector<std::shared_ptr<CardView>>(human()->getCards())) {
            auto at = pointOn(c);
            if (!at) continue;
            const std::size_t before = sent.size();
            tap(*at);
            ++taps;
            EXPECT_LE(sent.size() - before, alone + 3) << c->mCardStr << " of " << human()->getCards().size();
            scene->selection().onButtonCancel();
        }
        EXPECT_GE(taps, 5);
        scene->removeFromParent();
        scene.reset();
        sent.clear();
    }
}

}  // namespace
}  // namespace talvane::testing
