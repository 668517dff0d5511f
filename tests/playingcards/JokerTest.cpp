// Jokers: the forced play of the behave card and the hand-over question under each rule.
#include "PositionFixture.hpp"
#include "playingcards/Const/KinshiAgariType.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"

namespace talvane::test {

// Brings a game to the point where a Joker has been played as the 9 and its forced play is
// pending. playJokerAsNine has to run first, since it sets mPlayer, which leaveOnlyTheNine reads
// to choose a seat for the moved cards.
class JokerTest : public PositionTest {
  protected:
    // The current seat (made human) plays "S10" with J01 as the 9; answers the id of the seat holding "S09".
    int32_t playJokerAsNine(int32_t rule) {
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, rule);
        // H02 is there to keep the seat in the game: without it, playing S10 and J01 would empty
        // the hand.
        arrange({"S07", "S08"}, {"S10", "J01", "H02"});
        mPlayer = pm()->getCurrentPlayer();
        mPlayer->setPlayerType(Player::TYPE_HUMAN);
        auto r = send("discard", {mPlayer->getId(), "S10 J01"});
        EXPECT_TRUE(r.succeeded());
        EXPECT_EQ(r.engineState, "wait_discard_jb");
        EXPECT_EQ(r.prompts, std::vector<std::string>{"jokerを交換:1枚"});
        // Looked up before "discard_jb", because that step takes S09 out of the holder's hand.
        // arrange has dealt it to one of the other seats.
        return pm()->getPlayerHaveCardFromCardStr("S09")->getId();
    }
    // Leaves the holder with only the 9; its other cards move to a seat that is neither it nor mPlayer.
    void leaveOnlyTheNine(int32_t holder) {
        Player* h = seat(holder);
        Player* other = nullptr;
        // Needs at least three seats, or other stays null. When several qualify, the last one
        // found gets the cards.
        for (const auto& s : pm()->getPlayers())
            if (s.get() != h && s.get() != mPlayer) other = s.get();
        // Loops over a copy of the hand, as erasing from the list being walked would invalidate
        // its iterators.
        for (Card* c : CardList(h->getCards()))
            if (c != card("S09")) {
                other->getCards().push_back(c);
                h->getCards().erase(std::find(h->getCards().begin(), h->getCards().end(), c));
            }
    }
    // Not owned. It points into the engine that was current when playJokerAsNine ran, so it must
    // not be used after mEngine is replaced.
    Player* mPlayer = nullptr;
};

TEST_F(JokerTest, RuleNoSendsTheJokerOutOfPlay) {
    const int32_t holder = playJokerAsNine(Rule::JOKER_RECIEVE_TYPE_NO);
    auto jb = send("discard_jb");
    ASSERT_TRUE(jb.succeeded());
    auto b = RecvDataDiscardJokerBehave::get(jb.recvData);
    EXPECT_EQ(b->playerId, holder);
    EXPECT_EQ(b->jokerCardStr, "J01(S09)");
    EXPECT_EQ(b->jokerBehaveCardStr, "S09");
    // No next seat is named while the question about the Joker is open; the reply to "discard_jra"
    // gives it.
    EXPECT_EQ(b->gameInfo->nextPlayerId, -1);
    EXPECT_EQ(jb.engineState, "wait_discard_jra");
    EXPECT_EQ(jb.prompts, std::vector<std::string>{"Jokerをうけとりますか？"});
    // The forced play puts the real S09 on the table: index 0 is the spades and bit n stands for
    // number n.
    EXPECT_TRUE(cm()->getDiscardedCardsBitTbls()[0] & (1 << 9));

    // Sent without parameters, since under this rule the outcome does not depend on an answer.
    auto jra = send("discard_jra");
    ASSERT_TRUE(jra.succeeded());
    auto a = RecvDataDiscardJokerReciveAsk::get(jra.recvData);
    EXPECT_FALSE(a->isRecieved);
    EXPECT_FALSE(a->humanPlayerSortedCardStrs.has_value());
    EXPECT_EQ(cm()->getUsedJokerCards().back(), card("J01"));
    // Once out of play the Joker no longer stands for a card, so it prints without the part in
    // brackets.
    EXPECT_EQ(card("J01")->print(), "J01");
    EXPECT_EQ(jra.engineState, "wait_discard");
    // The turn passes on from the seat that played the Joker, not from the holder.
    EXPECT_EQ(pm()->getCurrentPlayer(), pm()->getNextPlayer(mPlayer));
    EXPECT_EQ(a->gameInfo->nextPlayerId, pm()->getCurrentPlayer()->getId());
}

TEST_F(JokerTest, RuleYesPutsTheJokerIntoTheHolder) {
    const int32_t holder = playJokerAsNine(Rule::JOKER_RECIEVE_TYPE_YES);
    // Has to come before "discard_jra", as the sorted hand is expected in the reply for a human
    // holder. In the reply the Joker comes last and has lost its "(S09)".
    seat(holder)->setPlayerType(Player::TYPE_HUMAN);
    send("discard_jb");
    auto jra = send("discard_jra");
    auto a = RecvDataDiscardJokerReciveAsk::get(jra.recvData);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isRecieved);
    EXPECT_EQ(seat(holder)->getCards().back(), card("J01"));
    ASSERT_TRUE(a->humanPlayerSortedCardStrs.has_value());
    EXPECT_EQ(a->humanPlayerSortedCardStrs->back(), "J01");
    EXPECT_EQ(a->humanPlayerSortedCardStrs->size(), seat(holder)->getCards().size());
}

// Only "true", in either case, takes the Joker. Any other word tried here, "yes" included, is
// accepted as a refusal and still makes the command succeed.
TEST_F(JokerTest, RuleAskReadsTheAnswer) {
    struct Case {
        const char* answer;
        bool taken;
    };
    for (Case c : {Case{"TRUE", true}, Case{"true", true}, Case{"yes", false}, Case{"false", false}}) {
        SCOPED_TRACE(c.answer);
        // An answer uses up the question, so each case needs its own engine and position.
        resetStores();
        mEngine = makeEngine();
        const int32_t holder = playJokerAsNine(Rule::JOKER_RECIEVE_TYPE_ASK);
        send("discard_jb");
        auto jra = send("discard_jra", {std::to_string(holder), "J01(S09)", c.answer});
        ASSERT_TRUE(jra.succeeded());
        EXPECT_EQ(RecvDataDiscardJokerReciveAsk::get(jra.recvData)->isRecieved, c.taken);
    }
}

TEST_F(JokerTest, WrongAnswersLeaveTheQuestionPending) {
    const int32_t holder = playJokerAsNine(Rule::JOKER_RECIEVE_TYPE_ASK);
    send("discard_jb");
    // An existing seat that is not the holder. This separates the wrong-player refusal from the
    // one for id 9, which has no seat at all.
    const int32_t wrong = (holder + 1) % pm()->getPlayersNum();
    struct Case {
        std::vector<nlohmann::json> params;
        const char* line;
    };
    const Case cases[] = {
        {{"9", "J01(S09)", "true"}, "JRA:NG,プレイヤーが見つからない"},
        {{std::to_string(wrong), "J01(S09)", "true"}, "JRA:NG,playerIdが違う"},
        {{std::to_string(holder), "J01", "true"}, "JRA:NG,カードが違う"},
    };
    // Each refusal must leave the state and the waiting Joker alone, or the next case would meet a
    // different error. The Joker has to be named with the card it stands for: "J01" alone does not
    // match "J01(S09)".
    for (const auto& c : cases) {
        auto r = send("discard_jra", c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.engineState, "wait_discard_jra");
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
    }
    EXPECT_EQ(pm()->getAskJokerCards().size(), 1u);
    EXPECT_TRUE(send("discard_jra", {std::to_string(holder), "J01(S09)", "true"}).succeeded());
}

// From the 7 to S10 both gaps are filled, J01 as the 8 and J02 as the 9. Each Joker goes through
// "discard_jb" and then "discard_jra", so the first answer leads back to wait_discard_jb and only
// the second one frees the turn.
TEST_F(JokerTest, TwoJokersResolveInOrder) {
    arrange({"S07"}, {"S10", "J01", "J02", "H02"});
    Player* p = pm()->getCurrentPlayer();
    p->setPlayerType(Player::TYPE_HUMAN);
    auto r = send("discard", {p->getId(), "S10 J01 J02"});
    ASSERT_TRUE(r.succeeded()) << r.messages.back();
    EXPECT_EQ(r.prompts, std::vector<std::string>{"jokerを交換:2枚"});
    auto jb1 = RecvDataDiscardJokerBehave::get(send("discard_jb").recvData);
    EXPECT_EQ(jb1->jokerCardStr, "J01(S08)");
    EXPECT_EQ(send("discard_jra").engineState, "wait_discard_jb");
    auto jb2 = RecvDataDiscardJokerBehave::get(send("discard_jb").recvData);
    EXPECT_EQ(jb2->jokerCardStr, "J02(S09)");
    EXPECT_EQ(send("discard_jra").engineState, "wait_discard");
}

TEST_F(JokerTest, HolderWhoseLastCardWasTaken) {
    for (int32_t rule : {Rule::JOKER_RECIEVE_TYPE_NO, Rule::JOKER_RECIEVE_TYPE_YES}) {
        SCOPED_TRACE(rule);
        resetStores();
        mEngine = makeEngine();
        const int32_t holder = playJokerAsNine(rule);
        leaveOnlyTheNine(holder);
        // Fetched again in each round, because the players belong to the engine just made.
        Player* h = seat(holder);
        send("discard_jb");
        // An empty hand does not finish the holder yet, since the Joker may still be handed to it.
        // Only the answer settles this.
        EXPECT_FALSE(h->isComplete());
        send("discard_jra");
        EXPECT_TRUE(h->isComplete());
        if (rule == Rule::JOKER_RECIEVE_TYPE_NO) {
            EXPECT_TRUE(h->getKinshiAgaris().empty());
        } else {
            // Taking the Joker finishes the seat with the JOKER entry, and the Joker does not stay
            // in its hand but goes to the used ones.
            EXPECT_EQ(h->getKinshiAgaris(), std::vector<std::string>{KinshiAgariType::JOKER()});
            EXPECT_EQ(cm()->getUsedJokerCards().back(), card("J01"));
        }
    }
}

TEST_F(JokerTest, HumanPutOutByTheJokerItTookShowsAnEmptyHand) {
    // A saved game: the human holds only S09, a Joker standing for S09 waits for its forced play, "JkReType" 1.
    const int32_t holder = playJokerAsNine(Rule::JOKER_RECIEVE_TYPE_YES);
    leaveOnlyTheNine(holder);
    // Leaves the holder as the human whose hand the reply shows, in place of the seat that played
    // the Joker.
    mPlayer->setPlayerType(Player::TYPE_CPU);
    seat(holder)->setPlayerType(Player::TYPE_HUMAN);
    ASSERT_TRUE(send("save").succeeded());
    // The position goes through "save" and "load", so the rest runs on what the new engine read
    // back. Player and card pointers from the old engine must not be used from here on, which is
    // why seat and card are called again below.
    mEngine = makeEngine();
    send("init");
    ASSERT_TRUE(send("load").succeeded());

    auto jb = send("discard_jb");
    ASSERT_TRUE(jb.succeeded());
    EXPECT_EQ(RecvDataDiscardJokerBehave::get(jb.recvData)->playerId, holder);
    auto jra = send("discard_jra", {std::to_string(holder), "J01(S09)", "true"});
    ASSERT_TRUE(jra.succeeded());
    auto a = RecvDataDiscardJokerReciveAsk::get(jra.recvData);
    EXPECT_TRUE(a->isRecieved);
    // An empty list and not a missing one: an optional without a value would fail this comparison.
    EXPECT_EQ(a->humanPlayerSortedCardStrs, std::vector<std::string>{});
    EXPECT_EQ(a->gameInfo->playerId, holder);
    EXPECT_TRUE(a->gameInfo->playerIsComplete);
    EXPECT_EQ(a->gameInfo->playerKinshiAgaris, std::vector<std::string>{KinshiAgariType::JOKER()});
    EXPECT_TRUE(seat(holder)->getCards().empty());
    EXPECT_EQ(cm()->getUsedJokerCards().back(), card("J01"));
}

TEST_F(JokerTest, AJokerPlayThatEndsTheGameIsNotResolved) {
    // Set before the engine is made again, so that the new one starts with two seats. Then one
    // seat emptying its hand is enough to end the game.
    Setting::i().set(Setting::PLAYER_NUM, 2);
    mEngine = makeEngine();
    arrange({"S07", "S08"}, {"S10", "J01"});
    Player* p = pm()->getCurrentPlayer();
    p->setPlayerType(Player::TYPE_HUMAN);
    auto r = send("discard", {p->getId(), "S10 J01"});
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(r.engineState, "game_complete");
    // The Joker is still on the waiting list, so the end of the game takes precedence over its
    // forced play.
    EXPECT_EQ(cm()->getTempJokerCards().size(), 1u);
}

TEST_F(JokerTest, SkipStoppedByARefusedStepAnswersTheLastPlayWithItsSnapshot) {
    arrange({"S07", "S08"}, {"S10", "J01", "H02"});
    Player* p = pm()->getCurrentPlayer();
    // The card the Joker will stand for is in no hand, so the forced play after it is refused.
    Player* holder = pm()->getPlayerHaveCardFromCardStr("S09");
    // With S09 on neither the table nor any hand, "discard_jb" finds no holder and the skip stops
    // right after the first play.
    holder->getCards().erase(std::find(holder->getCards().begin(), holder->getCards().end(), card("S09")));
    mUniform->push(0.9);  // the one-Joker list is not skipped
    mUniform->push(0.0);
    auto r = send("gSkip");
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.messages.back(), "gSkip:NG,discard_jb");
    auto play = RecvDataDiscard::get(r.recvData);
    ASSERT_TRUE(play);
    // The cards come in the group's order, the Joker as the 9 before S10, although the hand was
    // given the other way round.
    EXPECT_EQ(play->discardCards, (std::vector<std::string>{"J01(S09)", "S10"}));
    ASSERT_TRUE(play->gameInfo.has_value());
    EXPECT_EQ(play->gameInfo->playerId, p->getId());
    // The snapshot is the one taken at the play, with the Joker unresolved, so it names no next
    // seat.
    EXPECT_EQ(play->gameInfo->nextPlayerId, -1);
    EXPECT_FALSE(play->gameInfo->isGameComplete);
    EXPECT_EQ(play->gameInfo->tunnelLefts, (std::vector<int32_t>{0, 0, 0, 0}));
}

// In wait_discard the command is refused for its state, and the line says so. Clearing the waiting
// list changes nothing about that.
TEST_F(JokerTest, ForcedPlayWithNothingWaiting) {
    startGame(1);
    EXPECT_FALSE(send("discard_jb").succeeded());
    cm()->getTempJokerCards().clear();
    EXPECT_EQ(send("discard_jb").messages.front(), "command error. state:wait_discard enable state:wait_discard_jb");
}

}  // namespace talvane::test
