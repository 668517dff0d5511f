// The play animations on a dealt table: a pass, a computer seat's shuffle, forced completion of a flight
// and the tunnel labels. Replies are made up here (the animations trust the engine's replies) and run at
// the human's first turn, when nothing else moves.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "platform/display/TextField.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"

namespace talvane::testing {
namespace {

// Fixture that parks a real table at the human's turn and then bypasses the engine: discardReply()
// builds an answer, play() hands it straight to the animation manager, and the tests step time by
// hand to look at single moments of the result.
class PlayAnimationTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        makeScene();
        ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
        scene->disableInput();
        run(0.5);
        manager = scene->getAnimationManager();
        // Each test measures from a standstill. An animation left over from the deal would shift
        // the timings and could add sounds to the ones counted.
        ASSERT_FALSE(manager->isRunning());
    }
    void TearDown() override {
        // The random source is set on the class, not on an instance, so a fixed one would outlive
        // this table and steer later tests.
        DiscardAnimation::setUniform(nullptr);
        GameSceneTest::TearDown();
    }
    std::shared_ptr<PlayerView> cpu() const { return scene->getPlayerViewManager()->getPlayers().at(1); }
    // Builds a successful discard answer that leaves the engine waiting for the next discard.
    // passCounter is the seat's new total, not an increment: the pass test sends 2 and expects the
    // seat to read 2.
    JsonCmd discardReply(int playerId, std::vector<std::string> cards, int passCounter = 0,
                         std::optional<RecvDataSubGameInfo> info = std::nullopt) {
        JsonCmd reply = JsonCmd::create("discard");
        reply.result = true;
        reply.engineState = "wait_discard";
        auto data = std::make_shared<RecvDataDiscard>();
        data->playerId = playerId;
        data->discardCards = std::move(cards);
        data->passCounter = passCounter;
        data->gameInfo = info;
        reply.recvData = data;
        return reply;
    }
    // Clears the flag first, so that called can only become true through the callback of this run.
    void play(const JsonCmd& reply) {
        called = false;
        manager->execute({manager->mDiscardAnimation.get()}, reply,
                         [this](const JsonCmd&) { called = true; });
    }

    AnimationManager* manager = nullptr;
    bool called = false;
};

TEST_F(PlayAnimationTest, APassShowsItsLabelForAThirdOfASecondAndSetsTheCounter) {
    // The table stands at the human's turn, so the turn is moved to the seat named in the reply
    // before it passes.
    scene->getPlayerViewManager()->setTurn(cpu()->mId);
    auto label = manager->mDiscardAnimation->passTextField();
    std::size_t sounds = sound->starts().size();
    float handX = cpu()->getCards().front()->x();
    play(discardReply(cpu()->mId, {"pass"}, 2));
    frame(0.01);
    EXPECT_EQ(label->parent(), scene->getGameLayer().get());
    EXPECT_EQ(label->text(), "パス");
    EXPECT_TRUE(soundsPlayed(sounds).empty());
    frame(0.015);  // the sound and the counter come 0.02 s in
    EXPECT_EQ(soundsPlayed(sounds), (std::vector<std::string>{"chipLay1.mp3"}));
    EXPECT_EQ(cpu()->mPassCounter, 2);
    // By now about 0.295 s have run (0.01 + 0.015 + 0.27) and the label must still be up; 0.02 s
    // later, at about 0.315 s, it must be gone.
    run(0.27);
    EXPECT_EQ(label->parent(), scene->getGameLayer().get());
    run(0.02);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(cpu()->getCards().front()->x(), handX);
    run(0.01);
    EXPECT_TRUE(called);
}

TEST_F(PlayAnimationTest, AComputerSeatsCardGoesBackAtARandomPlaceNeverAfterTheLast) {
    // A draw just below 1 picks the last place allowed, which is the gap between the last two
    // cards of the hand.
    DiscardAnimation::setUniform([] { return 0.999; });
    auto seat = cpu();
    // A copy, because the seat's own list loses the played card as soon as the animation is
    // started.
    auto hand = seat->getCards();
    ASSERT_GE(hand.size(), 3u);
    auto played = hand.front();
    play(discardReply(seat->mId, {played->mCardStr}));
    // Shuffled in before the last card, then taken out for the flight.
    EXPECT_LT(seat->getChildIndex(played.get()), seat->getChildIndex(hand.back().get()));
    EXPECT_GT(seat->getChildIndex(played.get()), seat->getChildIndex(hand[hand.size() - 2].get()));
    auto& now = seat->getCards();
    // No frame has run since play(), so the card leaves the list at the start, while its child
    // index still shows where it was shuffled in.
    EXPECT_EQ(std::find(now.begin(), now.end(), played), now.end());
    EXPECT_EQ(now.size(), hand.size() - 1);
}

TEST_F(PlayAnimationTest, ForcedCompletionLandsEveryCardOnTheGridAndCallsBack) {
    auto seat = cpu();
    auto first = seat->getCards()[0], second = seat->getCards()[1];
    play(discardReply(seat->mId, {first->mCardStr, second->mCardStr}));
    // Stops early in the flight, so completeForce() has real work left to finish.
    frame(0.05);
    manager->completeForce();
    EXPECT_TRUE(called);
    auto grid = scene->getCardViewManager()->getDiscardView();
    for (const auto& c : {first, second}) {
        // The hand card leaves the display tree and its small counterpart on the grid takes over,
        // exactly on its slot.
        EXPECT_EQ(c->parent(), nullptr) << c->mCardStr;
        auto small = grid->getCard(c->mCardStr);
        EXPECT_EQ(small->parent(), grid.get());
        Point slot = grid->getCardPosition(c->mCardStr);
        EXPECT_FLOAT_EQ(small->x(), slot.x);
        EXPECT_FLOAT_EQ(small->y(), slot.y);
    }
}

TEST_F(PlayAnimationTest, TunnelLabelsThatOpenTogetherFadeInTogetherAndOnlyOnce) {
    auto* tunnel = manager->mTunnelAnimation.get();
    RecvDataSubGameInfo info;
    // One entry per suit, where 1 means open: here the left end of suit 0 and the right end of
    // suit 2.
    info.tunnelLefts = {1, 0, 0, 0};
    info.tunnelRights = {0, 0, 1, 0};
    std::size_t sounds = sound->starts().size();
    auto timeline = tunnel->getUpdateTunnelTFTimeline(info);
    ASSERT_TRUE(timeline);
    // Two labels open, yet the length is that of one fade; fades run one after the other would
    // take longer.
    EXPECT_NEAR(timeline->duration(), 0.43, 1e-9);
    EXPECT_TRUE(tunnel->leftLabels()[0]->visible());
    EXPECT_TRUE(tunnel->rightLabels()[2]->visible());
    EXPECT_FALSE(tunnel->rightLabels()[0]->visible());
    // Visible but fully transparent: building the timeline already shows the label, and only
    // running it raises the alpha.
    EXPECT_EQ(tunnel->leftLabels()[0]->alpha(), 0.0f);
    timeline->completeForce();
    EXPECT_EQ(soundsPlayed(sounds), (std::vector<std::string>{"chipsHandle1.mp3", "chipsHandle1.mp3"}));
    EXPECT_EQ(tunnel->leftLabels()[0]->alpha(), 1.0f);
    // The left label sits right of the ace's slot, the right one left of the king's.
    auto layer = scene->getGameLayer();
    auto grid = scene->getCardViewManager()->getDiscardView();
    // The position is asked for in stage coordinates and converted to the layer's, the space in
    // which the label's x is given.
    Point ace = layer->globalToLocal(grid->getCardPosition("S01", true));
    EXPECT_GT(tunnel->leftLabels()[0]->x(), ace.x);
    // The same state again opens nothing new, so there is no timeline and callers must expect
    // null.
    EXPECT_EQ(tunnel->getUpdateTunnelTFTimeline(info), nullptr);
    tunnel->reset();
    EXPECT_FALSE(tunnel->leftLabels()[0]->visible());
}

}  // namespace
}  // namespace talvane::testing
