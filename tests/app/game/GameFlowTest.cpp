// Longer stretches of play on the real engine: the Joker question, the game skip, the new-game
// confirmation and the demo mode. Positions come from playing on until the case arises.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "game/view/CardString.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"

namespace talvane::testing {
namespace {

// Searches from the newest command back, so with several of one name the latest wins. The pointer
// refers into the vector itself and holds only until another command is appended; callers read it
// before playing on or look it up again.
const JsonCmd* lastOf(const std::vector<JsonCmd>& sent, const std::string& cmd) {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if (it->cmd == cmd) return &*it;
    }
    // Null means no such command so far, which a polling predicate has to expect early in a game.
    return nullptr;
}

TEST_F(GameSceneTest, TheJokerQuestionAsksTheHumanAndTheAnswerTakesTheJokerIntoTheHand) {
    setSetting("gSpeed", 300);
    setRule("JkReType", 2);
    setRule("nJoker", 2);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return scene->humanInputType() == HumanInputType::JokerReceiveAsk; }));
    auto* ask = scene->getDiscardJokerRecieveAskButtonManager();
    ASSERT_TRUE(ask->popup()->isShown());
    std::string joker = ask->jokerCardStr();
    // The question names the card the Joker stood for, what taking it means, and that a hand of only a
    // Joker cannot finish.
    EXPECT_EQ(ask->popup()->titleField()->text(), "ジョーカーを受け取りますか？");
    const std::string message = ask->popup()->messageField()->text();
    EXPECT_EQ(message, DiscardJokerRecieveAskButtonManager::questionText(joker, ask->popup()->minWidth()));
    std::string flat = message;
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    EXPECT_NE(flat.find("あなたの" + TurnLog::cardName(CardString::behaveCardOf(joker))), std::string::npos)
        << flat;
    EXPECT_NE(flat.find("ジョーカーだけになると上がれません"), std::string::npos) << flat;
    EXPECT_FALSE(ask->executeButton()->visible());
    // The whole hand is gray during the question, and a touch on the table answers nothing.
    for (const auto& c : human()->getCards())
        EXPECT_TRUE(c->isGray()) << c->mCardStr;
    std::size_t before = sent.size();
    tap({160.0f, 250.0f});
    EXPECT_EQ(countOf("discard_jra", before), 0u);

    ask->popup()->okButton()->dispatchEventWith(ButtonCustom::CLICK);
    const JsonCmd* answer = lastOf(sent, "discard_jra");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->params, nlohmann::json::array({std::to_string(human()->mId), joker, "true"}));
    EXPECT_FALSE(ask->popup()->isShown());
    run(0.5);
    auto view = scene->getCardViewManager()->getCardViewFromString(joker);
    auto& hand = human()->getCards();
    EXPECT_NE(std::find(hand.begin(), hand.end(), view), hand.end());
    EXPECT_TRUE(view->isFaceUp());
    EXPECT_EQ(view->parent(), human().get());
}

TEST_F(GameSceneTest, QuickSelectionRaisesAWholePlayableSetInOneTouch) {
    setSetting("gSpeed", 300);
    setRule("nJoker", 2);
    makeScene();
    std::shared_ptr<CardView> touched;
    ASSERT_TRUE(playUntil([&] {
        if (!humanTurn()) return false;
        for (const auto& c : human()->getCards()) {
            if (c->isGray()) continue;
            auto at = pointOn(c);
            if (!at) continue;
            tap(*at);
            if (scene->selection().getSelectedCardsNum() > 1) {
                touched = c;
                return true;
            }
            scene->selection().onButtonCancel();
        }
        return false;
    }));
    const JsonCmd* set = lastOf(sent, "gSc");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->params[0], touched->mCardStr);
    std::string expected;
    auto cards = RecvDataGetSelectableCards::get(set->recvData);
    ASSERT_TRUE(cards);
    for (const auto& str : cards->cards)
        expected += (expected.empty() ? "" : " ") + str;
    EXPECT_EQ(scene->selection().getSelectedCardsStr(), expected);
    run(0.5);
    EXPECT_TRUE(scene->getDiscardButtonManager()->executeButton()->visible())
        << lastOf(sent, "cE")->toJson().dump();
    for (const auto& c : scene->selection().getSelectedCards())
        EXPECT_FALSE(c->isGray());
}

TEST_F(GameSceneTest, WithoutTheAskRuleTheHumanIsNotAskedAndTheSceneAnswersFalse) {
    setSetting("gSpeed", 300);
    setRule("JkReType", 1);
    setRule("nJoker", 2);
    makeScene();
    ASSERT_TRUE(playUntil([&] {
        const JsonCmd* a = lastOf(sent, "discard_jra");
        // Waits for the human seat's own answer, since computer seats send the same command.
        return a && a->params[0] == std::to_string(human()->mId);
    }));
    EXPECT_EQ(lastOf(sent, "discard_jra")->params[2], "false");
    EXPECT_FALSE(scene->getDiscardJokerRecieveAskButtonManager()->popup()->isShown());
    // Computer seats are never asked either: every answer the scene gave is "false".
    for (const auto& c : sent) {
        if (c.cmd == "discard_jra") {
            EXPECT_EQ(c.params[2], "false");
        }
    }
}

// Under the asking rule a computer seat's answer is the engine's: "auto", which the normal level reads as a
// refusal, exactly as the "false" it was sent before (the strong level decides by its own search).
TEST_F(GameSceneTest, UnderTheAskRuleComputerSeatsLeaveTheJokerAnswerToTheEngine) {
    setSetting("gSpeed", 300);
    setRule("JkReType", 2);
    setRule("nJoker", 2);
    makeScene();
    const auto computerAnswers = [&] {
        std::vector<const JsonCmd*> out;
        for (const auto& c : sent)
            if (c.cmd == "discard_jra" && c.params[0] != std::to_string(human()->mId)) out.push_back(&c);
        return out;
    };
    ASSERT_TRUE(playUntil([&] {
        if (scene->humanInputType() == HumanInputType::JokerReceiveAsk)
            scene->getDiscardJokerRecieveAskButtonManager()->popup()->cancelButton()->dispatchEventWith(
                ButtonCustom::CLICK);
        return computerAnswers().size() >= 3;
    }));
    for (const JsonCmd* c : computerAnswers()) {
        EXPECT_EQ(c->params[2], "auto");
        ASSERT_TRUE(c->succeeded()) << c->toJson().dump();
        auto reply = RecvDataDiscardJokerReciveAsk::get(c->recvData);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->isRecieved);
        EXPECT_EQ(reply->jokerCardStr, c->params[1]);
    }
}

TEST_F(GameSceneTest, OnceTheHumanIsOutTheSkipButtonPlaysTheRestAtOnce) {
    setSetting("gSpeed", 300);
    makeScene();
    auto* skip = [&] {
        EXPECT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
        return scene->getGameSkipButtonManager();
    }();
    ASSERT_TRUE(playUntil([&] {
        return scene->turnLoop().getHumanPlayerComplete() && scene->engine().state() != "game_complete";
    }));
    ASSERT_TRUE(skip->executeButton()->visible());
    EXPECT_EQ(skip->executeButton()->alpha(), 1.0f);
    Rectangle area = scene->getGameArea();
    EXPECT_FLOAT_EQ(skip->executeButton()->y(), area.height * 0.68f + 30.0f);

    skip->executeButton()->dispatchEventWith(ButtonCustom::CLICK);
    EXPECT_TRUE(skip->popup()->isShown());
    EXPECT_EQ(countOf("gSkip"), 0u);
    run(0.06);
    EXPECT_EQ(countOf("gSkip"), 1u);
    EXPECT_FALSE(skip->popup()->isShown());
    EXPECT_EQ(scene->engine().state(), "game_complete");
    // Nothing but questions (the places and the score for the result) follows the skip.
    auto plays = [&] {
        std::size_t n = 0;
        for (const auto& c : sent) {
            if (c.cmd != "gNPR" && c.cmd != "getSc" && c.cmd != "gpi" && c.cmd != "getR" && c.cmd != "getS")
                ++n;
        }
        return n;
    };
    const std::size_t count = plays();
    run(2.0);
    EXPECT_EQ(plays(), count);
}

TEST_F(GameSceneTest, TheSkipSettingSkipsAsSoonAsTheHumanIsOut) {
    setSetting("gSpeed", 300);
    setSetting("skipG", 1);
    makeScene();
    // The waiting popup shows for the 50 ms before the skip is sent.
    ASSERT_TRUE(playUntil([&] { return scene->getGameSkipButtonManager()->popup()->isShown(); }));
    EXPECT_TRUE(scene->turnLoop().getHumanPlayerComplete());
    EXPECT_FALSE(scene->getGameSkipButtonManager()->executeButton()->visible());
    EXPECT_EQ(countOf("gSkip"), 0u);
    run(0.06);
    EXPECT_EQ(countOf("gSkip"), 1u);
    EXPECT_EQ(scene->engine().state(), "game_complete");
}

TEST_F(GameSceneTest, NewGameAsksFirstAndOkEndsTheGameInProgress) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    auto newButton = scene->sceneItem("newButtonMC");
    ASSERT_TRUE(newButton);
    Event triggered(ButtonCustom::TRIGGERED, true);
    newButton->dispatchEvent(triggered);
    ASSERT_TRUE(scene->getNewGamePopup()->isShown());
    std::size_t before = sent.size();
    // Cancel leaves the game as it stands.
    scene->getNewGamePopup()->cancelButton()->dispatchEventWith(ButtonCustom::CLICK);
    EXPECT_FALSE(scene->getNewGamePopup()->isShown());
    EXPECT_EQ(sent.size(), before);
    EXPECT_TRUE(humanTurn());

    newButton->dispatchEvent(triggered);
    scene->getNewGamePopup()->okButton()->dispatchEventWith(ButtonCustom::CLICK);
    auto after = names(before);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], "new");
    EXPECT_EQ(after[1], "end");
    EXPECT_EQ(after.back(), "new");
    EXPECT_EQ(scene->engine().state(), "wait_discard7");
    EXPECT_FALSE(humanTurn());
}

TEST_F(GameSceneTest, DemoModePlaysTheHumansSeatAndStartsTheNextGameTwoSecondsAfterTheEnd) {
    setSetting("gSpeed", 300);
    setRule("JkReType", 2);
    context.demo = true;
    makeScene();
    // Negative until completion is seen; the predicate sets it once, so later replies in the same
    // state do not move the start of the measured wait.
    double completedAt = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            // From the reply that completes the game; its announcements run first, then the result shows.
            if (completedAt < 0 && !sent.empty() && sent.back().engineState == "game_complete")
                completedAt = clock.now();
            return completedAt >= 0 && countOf("new") == 3;
        },
        600.0));
    // Completion is noticed when the predicate is polled, possibly a little late, which shortens
    // the measured wait: seen at 100.03 with the next game at 102.00 gives 1.97, still above 1.95.
    EXPECT_GE(clock.now() - completedAt, 2.0 - 0.05);
    EXPECT_LE(clock.now() - completedAt, 3.0);
    for (const auto& c : sent) {
        // In discard the seat id is a JSON number, whereas discard_jra below carries it as a
        // string; comparing with the wrong type would match nothing and skip the check.
        if (c.cmd == "discard" && c.params[0] == human()->mId) {
            EXPECT_EQ(c.params[1], "auto");
        }
        if (c.cmd == "discard_jra") {
            // The human's seat declines; the computer seats leave it to the engine.
            EXPECT_EQ(c.params[2], c.params[0] == std::to_string(human()->mId) ? "false" : "auto");
        }
    }
    // Shows that a real stretch of play was recorded, so the loop above did not pass on an almost
    // empty list.
    EXPECT_GT(countOf("discard"), 20u);
    // No selection queries: nobody waits for a touch.
    EXPECT_EQ(countOf("cS") + countOf("cP"), 0u);
}

}  // namespace
}  // namespace talvane::testing

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, DroppingTheSceneMidPlayLeavesNothingBehindThatReachesIt) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    scene->turnLoop().inputDiscard("auto");
    run(0.3);  // the next computer seat's wait and flight are under way
    scene->removeFromParent();
    scene.reset();
    run(3.0);
    clock.advance(1.0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

}  // namespace
}  // namespace talvane::testing
