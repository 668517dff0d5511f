// The command frame: states, refusals, prompts and the busy rule.
#include <stdexcept>

#include "EngineFixture.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"

namespace talvane::test {

using FrameTest = EngineTest;

// The sends share one engine, so their order is the test: a refused command leaves the state
// alone, and only the accepted "init" moves it from wait_init to wait_new.
TEST_F(FrameTest, RefusalsBeforeAGame) {
    auto d = send("discard");
    EXPECT_FALSE(d.succeeded());
    EXPECT_EQ(d.engineState, "wait_init");
    EXPECT_EQ(d.messages,
              std::vector<std::string>{"command error. state:wait_init enable state:wait_discard"});
    auto n = send("new");
    EXPECT_FALSE(n.succeeded());
    EXPECT_EQ(n.messages, std::vector<std::string>{"Initしてください"});
    auto i = send("init");
    EXPECT_TRUE(i.succeeded());
    EXPECT_EQ(i.messages, std::vector<std::string>{"Talvane ver 1.0"});
    EXPECT_EQ(i.prompts, std::vector<std::string>{"カードを配ってください"});
    auto again = send("init");
    EXPECT_FALSE(again.succeeded());
    EXPECT_EQ(again.engineState, "wait_new");
    // Outside a turn this query fails without a line or a prompt, unlike "discard" above, which
    // explains its refusal.
    auto cp = send("cP");
    EXPECT_FALSE(cp.succeeded());
    EXPECT_TRUE(cp.messages.empty());
    EXPECT_TRUE(cp.prompts.empty());
}

// Names without a handler, unknown names and the empty name must all get the same answer. The
// prompt repeated each time shows that the engine is still waiting for the deal.
TEST_F(FrameTest, UnknownAndHandlerlessNames) {
    send("init");
    for (const char* name : {"turn", "error", "message", "json", "nonsense", ""}) {
        SCOPED_TRACE(name);
        auto r = send(name);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{"コマンドエラー！"});
        EXPECT_EQ(r.prompts, std::vector<std::string>{"カードを配ってください"});
    }
}

// The seed is read from the leading digits, so "12345abc" deals the same hands as "12345". Zero,
// text without digits, an empty string and a missing parameter all fall back to the clock.
TEST_F(FrameTest, SeedFromParameterOrClock) {
    send("init");
    auto r = send("new", {"12345"});
    auto reply = RecvDataNewGame::get(r.recvData);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->seed, 12345);
    EXPECT_EQ(r.messages.back(), "カード配り完了！ seed:12345");
    // A copy, kept to compare with the hands dealt by "renew".
    const auto hands = reply->players;
    auto again = RecvDataNewGame::get(send("renew", {"12345abc"}).recvData);
    ASSERT_TRUE(again);
    for (size_t i = 0; i < hands.size(); ++i)
        EXPECT_EQ(again->players[i].cards, hands[i].cards);
    for (const char* p : {"0", "x", ""}) {
        auto c = RecvDataNewGame::get(send("new", {p}).recvData);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->seed, 4242) << p;  // the fixture's clock
    }
    EXPECT_EQ(RecvDataNewGame::get(send("new").recvData)->seed, 4242);
}

// "d" is taken as "discard", and D06 is a legal first play for seed 1. After "end" a play is
// refused, but "new" still starts another game.
TEST_F(FrameTest, ShortDiscardAndEnd) {
    startGame(1);
    auto d = send("d", {0, "D06"});
    EXPECT_TRUE(d.succeeded());
    EXPECT_EQ(d.messages.front(), "Discard OK, id: 0 cards: D06");
    auto e = send("end");
    EXPECT_TRUE(e.succeeded());
    EXPECT_EQ(e.engineState, "end");
    EXPECT_EQ(e.messages, std::vector<std::string>{"ENDメッセージを受け取りました。"});
    EXPECT_FALSE(send("discard", {1, "auto"}).succeeded());
    EXPECT_TRUE(send("new", {"3"}).succeeded());
}

// The prompt for seat 0 has a second line asking for the card; after its play the prompt names
// seat 1 with the turn line alone.
TEST_F(FrameTest, TurnPromptNamesTheSeat) {
    startGame(1);
    auto r = send("rte");
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.prompts, std::vector<std::string>{"\nYou(id:0)の順番\n捨てるカードを入力してください"});
    auto d = send("discard", {0, "D06"});
    EXPECT_EQ(d.prompts, std::vector<std::string>{"\nたろう(id:1)の順番"});
}

TEST_F(FrameTest, BusyEngineRefusesANonImmediateCommand) {
    // A console hook that re-enters the engine while a command is in progress.
    startGame(1);
    JsonCmd inner;
    inner.cmd = "cP";
    TalvaneGameEngine* engine = mEngine.get();
    engine->attachConsole([&](const std::string&) {});
    JsonCmd outer;
    outer.cmd = "gSkip";
    // Simulate re-entry through a uniform source that calls back into the engine during the automatic play.
    bool reentered = false;
    // The engine draws numbers while it carries out "gSkip", so a command sent from here arrives
    // in the middle of another one. The flag is set before the call and limits this to one
    // re-entry; later draws just answer 0.1 and let the skip finish.
    engine->setUniform([&] {
        if (!reentered) {
            reentered = true;
            engine->recvCmd(inner);
        }
        return 0.1;
    });
    engine->recvCmd(outer);
    ASSERT_TRUE(reentered);
    EXPECT_FALSE(inner.succeeded());
    // The refused record gets no state at all, so a caller must not read engineState without
    // checking it.
    EXPECT_FALSE(inner.engineState.has_value());
    // The busy line is found in the record of the command in progress, and that command still
    // succeeds.
    EXPECT_NE(std::find(outer.messages.begin(), outer.messages.end(), "コマンド処理中"),
              outer.messages.end());
    EXPECT_TRUE(outer.succeeded());
    EXPECT_TRUE(send("init").messages.size() == 1);  // accepted again (refused only for its state)
}

// "gSkip" stopped by a failing step answers with the last play's reply, card strings included, as its
// line names them.
TEST_F(FrameTest, AStoppedSkipAnswersTheLastPlayWithItsCards) {
    startGame(1);
    int calls = 0;
    // The first twelve draws answer 0.3 and the thirteenth throws, which stops the skip partway.
    // The exception must not leave send: it shows up as a failed record. The counter is captured
    // by reference, so the engine must not draw again once this test body has ended.
    mEngine->setUniform([&calls]() -> double {
        if (++calls > 12) throw std::runtime_error("no more numbers");
        return 0.3;
    });
    JsonCmd skip = send("gSkip");
    EXPECT_FALSE(skip.succeeded());
    auto play = RecvDataDiscard::get(skip.recvData);
    ASSERT_TRUE(play);
    ASSERT_FALSE(play->discardCards.empty());
    std::string lastLine;
    // Each play adds such a line, and the loop keeps overwriting, so the last one remains.
    // Searching backwards from position 0 can match only at the start of the text.
    for (const std::string& m : skip.messages) {
        if (m.rfind("Discard OK, id: ", 0) == 0) lastLine = m;
    }
    std::string cards;
    for (const std::string& c : play->discardCards)
        cards += (cards.empty() ? "" : " ") + c;
    EXPECT_EQ(lastLine, "Discard OK, id: " + std::to_string(play->playerId) + " cards: " + cards);
}

// A new game's reply that a record still holds is left as it was by the next deal.
TEST_F(FrameTest, AHeldNewGameReplyOutlivesTheNextDeal) {
    ASSERT_TRUE(send("init").succeeded());
    JsonCmd first = send("new", {"1"});
    auto held = RecvDataNewGame::get(first.recvData);
    ASSERT_TRUE(held);
    // Copied before the second deal; comparing the held reply with itself would hide a change.
    const std::vector<std::string> hand = held->players.at(1).cards;
    JsonCmd second = send("new", {"2"});
    auto next = RecvDataNewGame::get(second.recvData);
    ASSERT_TRUE(next);
    // Each deal must build its own reply object, because refilling a shared one would change the
    // record that is still held.
    EXPECT_NE(next.get(), held.get());
    EXPECT_EQ(held->seed, 1);
    EXPECT_EQ(held->players.at(1).cards, hand);
    EXPECT_EQ(next->seed, 2);
    EXPECT_NE(next->players.at(1).cards, hand);
}

}  // namespace talvane::test
