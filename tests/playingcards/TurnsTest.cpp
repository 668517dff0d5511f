// Seats, the 7s, plays and passes, the pass limit, forbidden finishes, places and the next turn.
#include "PositionFixture.hpp"
#include "playingcards/Const/KinshiAgariType.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"

namespace talvane::test {

using TurnsTest = PositionTest;

// These tests bring a game to a known state, by a seeded deal or by arranging table and hands,
// then send commands and check the reply against the seats, the table and the places. Rules and
// settings live in stores outside the engine, so tests that need other values set them before the
// engine or the next game is made. Expected seats and cards of seeded games depend on the seed,
// and reply lines are compared as exact text.
TEST_F(TurnsTest, FirstGameSeatsAndSevens) {
    send("init");
    send("new", {"1"});
    ASSERT_EQ(pm()->getPlayersNum(), 4);
    const char* names[] = {"You", "たろう", "めぐみ", "つよし"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seat(i)->getName(), names[i]);
        EXPECT_EQ(seat(i)->getType(), i == 0 ? Player::TYPE_HUMAN : Player::TYPE_CPU);
    }
    auto r = send("discard7");
    auto reply = RecvDataDiscard7::get(r.recvData);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->playerIds, (std::vector<int32_t>{2, 0, 0, 2}));
    EXPECT_EQ(reply->cardStrs, (std::vector<std::string>{"S07", "H07", "D07", "C07"}));
    EXPECT_EQ(r.messages, (std::vector<std::string>{"順番のセット完了", "7出し:id:2 S07,id:0 H07,id:0 D07,id:2 C07",
                                                   "7出し完了:"}));
    EXPECT_EQ(pm()->getCurrentPlayer()->getId(), 0);
}

TEST_F(TurnsTest, PlayRefusals) {
    startGame(1);
    struct Case {
        std::vector<nlohmann::json> params;
        const char* line;
    };
    // All cases run against one position, which works because a refused play leaves the turn where
    // it was. The first fails on the turn alone; an empty card text gets the same answer as a card
    // not in the hand; naming one card twice matches no playable group.
    const Case cases[] = {
        {{1, "S08"}, "NG,順番が違う"},
        {{0, "S08"}, "NG,パラメータ異常(カードがない)"},
        {{0, ""}, "NG,パラメータ異常(カードがない)"},
        {{0, "H03"}, "NG,カードがマッチしない"},
        {{0, "D06 C08"}, "NG,カードがマッチしない"},
        {{0, "D06 D06"}, "NG,カードがマッチしない"},
    };
    for (const auto& c : cases) {
        auto r = send("discard", c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.engineState, "wait_discard");
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
    }
    // The hand size and the current seat show that none of the refusals took a card or moved the
    // turn.
    EXPECT_EQ(seat(0)->getCards().size(), 11u);
    EXPECT_EQ(pm()->getCurrentPlayer()->getId(), 0);
}

TEST_F(TurnsTest, NoParametersPlaysAutoForTheCurrentSeat) {
    startGame(1);
    auto r = send("discard");
    ASSERT_TRUE(r.succeeded());
    auto reply = RecvDataDiscard::get(r.recvData);
    EXPECT_EQ(reply->playerId, 0);
    EXPECT_EQ(reply->gameInfo->nextPlayerId, 1);
    // The places are reported only once the game is complete, so in mid-game the field is absent
    // rather than empty.
    EXPECT_FALSE(reply->gameInfo->nextPlayerRankIds.has_value());
}

TEST_F(TurnsTest, PassLimit) {
    struct Case {
        int32_t nPass;
        int32_t passesUntilOut;  // 0: never within 6 passes
    };
    // The limit counts the passes allowed, and the next one puts the seat out: 0 means out at the
    // first pass, 3 at the fourth, and -1 sets no limit.
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.nPass);
        // The stores outlive an engine, so they are reset before each case and the rule is set
        // before the new engine is made.
        resetStores();
        Rule::i().set(Rule::PASS_NUM, c.nPass);
        mEngine = makeEngine();
        startGame(1);
        int32_t passes = 0;
        bool out = false;
        while (passes < 6 && !out) {
            ASSERT_TRUE(send("discard", {0, "pass"}).succeeded());
            ++passes;
            out = seat(0)->isComplete();
            // The other seats play automatically until seat 0 is to move again. The loop also ends
            // when a play leaves the engine waiting for a Joker step, which the next loop answers.
            while (!out && pm()->getCurrentPlayer()->getId() != 0 && mEngine->getState() == "wait_discard")
                send("discard");
            while (mEngine->getState() == "wait_discard_jb" || mEngine->getState() == "wait_discard_jra")
                send(mEngine->getState() == "wait_discard_jb" ? "discard_jb" : "discard_jra");
            if (mEngine->getState() != "wait_discard") break;
        }
        if (c.passesUntilOut == 0) {
            EXPECT_FALSE(out);
        } else {
            EXPECT_TRUE(out);
            EXPECT_EQ(passes, c.passesUntilOut);
            EXPECT_EQ(seat(0)->getKinshiAgaris(), std::vector<std::string>{KinshiAgariType::PASS_OVER()});
            // A seat that is out on passes keeps no cards.
            EXPECT_TRUE(seat(0)->getCards().empty());
        }
    }
}

TEST_F(TurnsTest, FinishingOutWithOnlyJokersLeft) {
    arrange({"S07", "S08"}, {"S10", "J01"});
    pm()->getCurrentPlayer()->setPlayerType(Player::TYPE_HUMAN);
    // The 9 must be free for "S10" alone: put it on the table.
    cm()->getDiscardedCardsBitTbls()[0] |= 1 << 9;
    // S09 now counts as played, so it must not stay in a hand as well.
    for (const auto& p : pm()->getPlayers()) {
        auto& h = p->getCards();
        h.erase(std::remove(h.begin(), h.end(), card("S09")), h.end());
    }
    // The table bits and hands were edited directly, so the lists of playable groups must be
    // rebuilt before "S10" is sent.
    cm()->makeDiscardableCardsLists();
    const int32_t id = pm()->getCurrentPlayer()->getId();
    auto r = send("discard", {id, "S10"});
    ASSERT_TRUE(r.succeeded());
    // Playing S10 leaves only J01, which is a forbidden finish: the seat is out, its Joker joins
    // the used ones and it takes last place.
    EXPECT_EQ(seat(id)->getKinshiAgaris(), std::vector<std::string>{KinshiAgariType::JOKER()});
    EXPECT_EQ(cm()->getUsedJokerCards().back(), card("J01"));
    EXPECT_EQ(pm()->getNextPlayerRank(seat(id), false), "最下位");
}

TEST_F(TurnsTest, RankNamesAndPlaceTexts) {
    struct Case {
        int32_t n;
        std::vector<std::string> names;
    };
    // The middle seat of an odd count is "ふつう", and the second to last gets "ドン２" only from four
    // seats up. With three seats the middle name wins, so there is no "２位".
    const Case cases[] = {
        {2, {"１位", "最下位"}},
        {3, {"１位", "ふつう", "最下位"}},
        {4, {"１位", "２位", "ドン２", "最下位"}},
        {5, {"１位", "２位", "ふつう", "ドン２", "最下位"}},
    };
    for (const auto& c : cases) {
        // Rank names take an index from 0, while the place texts below take a place from 1.
        for (int32_t i = 0; i < c.n; ++i) EXPECT_EQ(PlayerRank::getRankFromIdx(i, c.n), c.names[static_cast<size_t>(i)]);
    }
    // The first three texts use full-width digits and the later ones plain digits, so the strings
    // must be kept exactly as they are.
    const char* places[] = {"１位", "２位", "３位", "4位", "5位"};
    for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(PlayerRank::getPlaceText(p), places[p - 1]);
}

TEST_F(TurnsTest, ForbiddenFinishesTakeTheLastPlacesInOrder) {
    startGame(1);
    PlayerRank& rank = pm()->getPlayerRank();
    rank.setRankDaihinmin(seat(1));
    rank.setRankDaihinmin(seat(2));
    rank.pushRank(seat(3));
    // Forbidden finishes fill the places from the end and normal ones from the front: seat 1, out
    // first, is last, seat 2 is just before it, seat 3 is first, and -1 marks the place still
    // open.
    EXPECT_EQ(rank.getRankIds(), (std::vector<int32_t>{3, -1, 2, 1}));
    PlayerRank du;
    du.load(nlohmann::json{{"mNum", 4}, {"mRankMode", "rankMode du"}, {"mPlayersIds", {-1, -1, -1, -1}}}, pm());
    du.setRankDaihinmin(seat(1));
    du.setRankDaihinmin(seat(2));
    // In this mode the order among forbidden finishes is reversed: the later one, seat 2, is last
    // and seat 1 stands before it.
    EXPECT_EQ(du.getRankIds(), (std::vector<int32_t>{-1, -1, 1, 2}));
}

TEST_F(TurnsTest, LastSeatIsPlacedWhenTheSecondToLastFinishes) {
    Setting::i().set(Setting::PLAYER_NUM, 2);
    mEngine = makeEngine();
    arrange({"S07"}, {"S08"});
    Player* cur = pm()->getCurrentPlayer();
    cur->setPlayerType(Player::TYPE_HUMAN);
    auto r = send("discard", {cur->getId(), "S08"});
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(r.engineState, "game_complete");
    auto reply = RecvDataDiscard::get(r.recvData);
    EXPECT_TRUE(reply->gameInfo->isGameComplete);
    // With the game complete there is no seat to move, which the reply shows as -1.
    EXPECT_EQ(reply->gameInfo->nextPlayerId, -1);
    ASSERT_TRUE(reply->gameInfo->totalScore.has_value());
    EXPECT_EQ(reply->gameInfo->nextPlayerRankIds->size(), 2u);
    // With two seats the ids are 0 and 1, so 1 minus one id gives the other.
    Player* other = seat(1 - cur->getId());
    EXPECT_TRUE(other->getCards().empty());
    EXPECT_EQ(pm()->getNextPlayerRank(other, false), "最下位");
    // Bit n of a suit's table stands for card n. The finishing seat held only S08, so S13 on the
    // table shows that the other seat's remaining cards were laid out when it was placed.
    EXPECT_EQ(cm()->getDiscardedCardsBitTbls()[0] & (1 << 13), 1 << 13);
}

TEST_F(TurnsTest, StartRuleLastPlaceAfterACompletedGame) {
    Rule::i().set(Rule::START, Rule::START_LAST1);
    mEngine = makeEngine();
    startGame(5);
    // The start rule needs a finished game to look back on, so the rest of this one is skipped
    // through to its end.
    ASSERT_TRUE(send("gSkip").succeeded());
    int32_t lastId = -1;
    for (const auto& p : pm()->getPlayers())
        if (pm()->getNextPlayerRank(p.get(), false) == std::string("最下位")) lastId = p->getId();
    // Stops here if no seat was placed last, since -1 would make the comparison below meaningless.
    ASSERT_GE(lastId, 0);
    send("new", {"6"});
    send("discard7");
    EXPECT_EQ(pm()->getCurrentPlayer()->getId(), lastId);
    // An unfinished game leaves every seat "ふつう": the human starts.
    send("start");
    // The game just started is abandoned here, so there is no last place to carry over.
    send("new", {"7"});
    for (const auto& p : pm()->getPlayers()) EXPECT_EQ(p->getRank(), "ふつう");
    send("discard7");
    EXPECT_EQ(pm()->getCurrentPlayer()->getId(), 0);
}

TEST_F(TurnsTest, NextTurnSkipsFinishedSeats) {
    startGame(1);
    seat(1)->setComplete(true);
    // Seat 0 is to move and seat 1 is finished, so the turn passes to seat 2.
    EXPECT_EQ(pm()->nextTurn()->getId(), 2);
}

TEST_F(TurnsTest, SeatCountChangesKeepIdsAndCarriedRanks) {
    startGame(1);
    // Completing the game first makes this the case where the seat count grows after a finished
    // game; the later change to three seats comes in mid-game.
    ASSERT_TRUE(send("gSkip").succeeded());
    Setting::i().set(Setting::PLAYER_NUM, 6);
    send("new", {"2"});
    ASSERT_EQ(pm()->getPlayersNum(), 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(seat(i)->getId(), i);
    EXPECT_EQ(seat(4)->getName(), "ひとみ");
    // Unfinished game and a different count: all seats are made anew.
    Setting::i().set(Setting::PLAYER_NUM, 3);
    send("new", {"3"});
    ASSERT_EQ(pm()->getPlayersNum(), 3);
    EXPECT_TRUE(seat(0)->isHuman());
}

}  // namespace talvane::test
