// The strong level: it decides only from what its seat may know, its deals of hidden cards keep to what the
// table showed, "cpuLV" 2 changes the computer seats and nothing else, and "hint" advises without changing
// anything.
#include <algorithm>
#include <random>

#include "PositionFixture.hpp"
#include "playingcards/Const/KinshiAgariType.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/strong/Determinizer.hpp"
#include "playingcards/strong/PositionReader.hpp"
#include "playingcards/strong/SeatKnowledge.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane::test {

class StrongLevelTest : public PositionTest {
  protected:
    void SetUp() override {
        PositionTest::SetUp();
        mEngine->getStrongAI().setSeed(42);
        // Small searches keep the tests quick; the decisions are still searched.
        mEngine->getStrongAI().setBudget({20000, 8, 200});
    }

    // Gives seat `id` exactly `cards` (taken from the other hands or from the out-of-play Jokers); its own
    // cards go to the next computer seat.
    void giveOnly(int32_t id, const std::vector<std::string>& cards) {
        Player* p = seat(id);
        Player* spare = nullptr;
        for (const auto& q : pm()->getPlayers()) {
            if (q.get() != p && !q->isHuman()) spare = q.get();
        }
        for (Card* c : p->getCards())
            spare->getCards().push_back(c);
        p->getCards().clear();
        for (const auto& s : cards) {
            Card* c = card(s);
            for (const auto& q : pm()->getPlayers()) {
                auto& h = q->getCards();
                h.erase(std::remove(h.begin(), h.end(), c), h.end());
            }
            auto& used = cm()->getUsedJokerCards();
            used.erase(std::remove(used.begin(), used.end(), c), used.end());
            p->getCards().push_back(c);
        }
        for (const auto& q : pm()->getPlayers())
            CardManager::sortCards(q->getCards());
        cm()->makeDiscardableCardsLists();
    }

    std::vector<std::string> hintCards() {
        auto r = send("hint");
        EXPECT_TRUE(r.succeeded());
        auto h = RecvDataHint::get(r.recvData);
        return h ? h->cards : std::vector<std::string>{};
    }
};

TEST_F(StrongLevelTest, DecisionsDoNotDependOnHowHiddenCardsAreSplit) {
    arrange({"S07", "H07", "D07", "C07", "S08", "H06", "D08", "D09"},
            {"S06", "S09", "S12", "H05", "H09", "D05", "C03", "C08", "C13", "J01"});
    Setting::i().set(Setting::CPU_LEVEL, 2);
    const std::vector<std::string> first = hintCards();
    ASSERT_FALSE(first.empty());
    const uint64_t seatOneView = PositionReader::seatView(*mEngine, *seat(1), SeatKnowledge{}, 0, 0).hash();
    // Other deals of the same hidden cards: every seat keeps its count, seat 1 keeps its own hand.
    std::vector<Card*> hidden;
    std::vector<size_t> counts;
    for (int32_t id : {2, 3}) {
        counts.push_back(seat(id)->getCards().size());
        hidden.insert(hidden.end(), seat(id)->getCards().begin(), seat(id)->getCards().end());
    }
    for (uint32_t split = 1; split <= 6; ++split) {
        std::shuffle(hidden.begin(), hidden.end(), std::mt19937(split));
        size_t at = 0;
        for (size_t i = 0; i < 2; ++i) {
            auto& h = seat(static_cast<int32_t>(i) + 2)->getCards();
            h.assign(hidden.begin() + static_cast<std::ptrdiff_t>(at),
                     hidden.begin() + static_cast<std::ptrdiff_t>(at + counts[i]));
            CardManager::sortCards(h);
            at += counts[i];
        }
        EXPECT_EQ(hintCards(), first) << "split " << split;
        EXPECT_EQ(PositionReader::seatView(*mEngine, *seat(1), SeatKnowledge{}, 0, 0).hash(), seatOneView);
    }
}

TEST_F(StrongLevelTest, DealsKeepCountsKnownJokersAndWhatPassesShowed) {
    arrange({"S07", "H07", "D07", "C07"}, {"S02", "S03", "H13", "C01", "D12"});
    const SimPosition whole = PositionReader::full(*mEngine);
    // Seat 1 showed it holds none of the cards next to the 7s; seat 2 was seen taking "J02".
    uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    notHeld[1] = whole.plainFrontier();
    SimPosition withJoker = whole;
    withJoker.jokers[2] = 2;
    withJoker.used = 1;
    const int8_t takenBy[2] = {-1, 2};
    const SeatView v = SeatView::of(withJoker, 0, notHeld, takenBy, 0, 0);
    ASSERT_EQ(v.jokerAt[1], 2);
    FastRandom rng(3);
    uint64_t seenAtOne = 0;
    for (int32_t i = 0; i < 300; ++i) {
        SimPosition p;
        ASSERT_TRUE(Determinizer::deal(v, rng, p));
        EXPECT_EQ(p.hand[0], whole.hand[0]);
        uint64_t all = 0;
        for (int32_t s = 1; s < p.n; ++s) {
            EXPECT_EQ(p.cardCount(s), whole.cardCount(s) + (s == 2 ? 1 : 0));
            EXPECT_EQ(all & p.hand[s], 0u);
            all |= p.hand[s];
        }
        EXPECT_EQ(all, whole.hand[1] | whole.hand[2] | whole.hand[3]);
        EXPECT_EQ(p.hand[1] & notHeld[1], 0u);
        EXPECT_EQ(p.jokers[2], 2);
        seenAtOne |= p.hand[1];
    }
    // Seat 1 still gets every other hidden card in some deal.
    EXPECT_EQ(seenAtOne, (whole.hand[1] | whole.hand[2] | whole.hand[3]) & ~notHeld[1]);
}

TEST_F(StrongLevelTest, CpuLevelSettingReadsOneOrTwo) {
    EXPECT_EQ(StrongAI::level(), 1);
    EXPECT_TRUE(send("setS", {"cpuLV", "2"}).succeeded());
    EXPECT_EQ(StrongAI::level(), 2);
    EXPECT_FALSE(send("setS", {"cpuLV", "3"}).succeeded());
    EXPECT_EQ(Setting::i().get(Setting::CPU_LEVEL), 2);
    // A value stored by other means outside 1..2 reads as the default.
    Setting::i().set(Setting::CPU_LEVEL, 7);
    EXPECT_EQ(StrongAI::level(), 1);
}

// A computer seat whose only play uses its Joker, one pass from being out: the plain chooser passes in one
// case out of two (and is out); the strong level plays. The human's automatic play stays the plain chooser.
TEST_F(StrongLevelTest, StrongSeatsAvoidAPassOutAndTheHumansAutoPlayStaysPlain) {
    for (int32_t level : {1, 2}) {
        mEngine = makeEngine();
        mEngine->getStrongAI().setBudget({20000, 8, 200});
        arrange({"S07", "H07", "D07", "C07", "S08"}, {"H03", "D11"});
        giveOnly(1, {"S10", "J01"});
        Setting::i().set(Setting::CPU_LEVEL, level);
        Rule::i().set(Rule::PASS_NUM, 0);
        // The human's "auto" with nothing playable passes (and is out under no passes left).
        ASSERT_TRUE(send("discard", {0, "auto"}).succeeded());
        EXPECT_EQ(seat(0)->getKinshiAgaris(), std::vector<std::string>{KinshiAgariType::PASS_OVER()});
        ASSERT_EQ(pm()->getCurrentPlayer()->getId(), 1);
        mUniform->push(0.1);  // the plain chooser passes over its Joker slot
        auto r = send("discard", {1, "auto"});
        ASSERT_TRUE(r.succeeded());
        const auto played = RecvDataDiscard::get(r.recvData)->discardCards;
        if (level == 1)
            EXPECT_EQ(played, std::vector<std::string>{"pass"});
        else
            EXPECT_EQ(played, (std::vector<std::string>{"J01(S09)", "S10"}));
    }
}

// Under "JkReType" 2 a strong seat whose last card was the forced play does not take the Joker: it would be
// left holding only the Joker and finish out.
TEST_F(StrongLevelTest, StrongSeatDeclinesAJokerThatWouldPutItOut) {
    Rule::i().set(Rule::JOKER_RECEIVE_TYPE, Rule::JOKER_RECIEVE_TYPE_ASK);
    Setting::i().set(Setting::CPU_LEVEL, 2);
    arrange({"S07", "H07", "D07", "C07", "S08"}, {"S10", "J01", "H03"});
    giveOnly(1, {"S09"});
    ASSERT_TRUE(send("discard", {0, "S10 J01"}).succeeded());
    ASSERT_TRUE(send("discard_jb").succeeded());
    auto r = send("discard_jra");
    ASSERT_TRUE(r.succeeded());
    EXPECT_TRUE(seat(1)->isComplete());
    EXPECT_TRUE(seat(1)->getKinshiAgaris().empty());
    EXPECT_EQ(pm()->getNextPlayerRank(seat(1), false), Player::RANK_FIRST());
}

// Under "JkReType" 2 "auto" lets a strong seat answer only the pending question: sent for another seat or
// another Joker it is refused like any answer, and the question stays pending.
TEST_F(StrongLevelTest, AnAutoAnswerForAnotherSeatOrJokerIsRefused) {
    Rule::i().set(Rule::JOKER_RECEIVE_TYPE, Rule::JOKER_RECIEVE_TYPE_ASK);
    Setting::i().set(Setting::CPU_LEVEL, 2);
    arrange({"S07", "H07", "D07", "C07", "S08"}, {"S10", "J01", "H03"});
    giveOnly(1, {"S09", "H02"});
    ASSERT_TRUE(send("discard", {0, "S10 J01"}).succeeded());
    ASSERT_TRUE(send("discard_jb").succeeded());
    struct Case {
        std::vector<nlohmann::json> params;
        const char* line;
    };
    const Case cases[] = {
        {{"2", "J01(S09)", "auto"}, "JRA:NG,playerIdが違う"},
        {{2, "J01(S09)", "auto"}, "JRA:NG,playerIdが違う"},
        {{"9", "J01(S09)", "auto"}, "JRA:NG,プレイヤーが見つからない"},
        {{"1", "J01", "auto"}, "JRA:NG,カードが違う"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params[0].dump() + " " + c.params[1].dump());
        auto r = send("discard_jra", c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
        EXPECT_EQ(r.engineState, "wait_discard_jra");
        EXPECT_EQ(pm()->getAskJokerPlayerIds(), std::vector<int32_t>{1});
    }
    auto answered = send("discard_jra", {"1", "J01(S09)", "auto"});
    ASSERT_TRUE(answered.succeeded());
    EXPECT_EQ(answered.params.size(), 3u);
    EXPECT_NE(answered.params[2], "auto");  // the strong seat's own answer
}

TEST_F(StrongLevelTest, HintIsRefusedOutsideTheHumansTurn) {
    ASSERT_TRUE(send("init").succeeded());
    auto early = send("hint");
    EXPECT_FALSE(early.succeeded());
    EXPECT_TRUE(early.messages.empty());
    EXPECT_EQ(early.engineState, "wait_new");
    mEngine = makeEngine();
    arrange({"S07", "H07", "D07", "C07"}, {"S06", "H08"});
    ASSERT_TRUE(send("discard", {0, "S06"}).succeeded());
    ASSERT_FALSE(pm()->getCurrentPlayer()->isHuman());
    auto other = send("hint");
    EXPECT_FALSE(other.succeeded());
    EXPECT_EQ(other.messages, std::vector<std::string>{"hint:NG,not the human's turn"});
    EXPECT_EQ(other.engineState, "wait_discard");
}

// Two engines on the same seeds play the same game, one asking for a hint at every human turn: the games stay
// identical, and every hint names a play the human may make.
TEST_F(StrongLevelTest, HintChangesNothingAndNamesALegalPlay) {
    Rule::i().set(Rule::JOKER_NUM, 2);
    Rule::i().set(Rule::TUNNEL_TYPE, 2);
    auto other = std::make_shared<ScriptedUniform>();
    auto plain =
        std::make_unique<TalvaneGameEngine>([] { return int64_t{4242}; }, [other] { return other->next(); });
    int32_t hints = 0;
    for (TalvaneGameEngine* e : {mEngine.get(), plain.get()}) {
        send(*e, "init");
        send(*e, "new", {"31"});
        send(*e, "discard7");
        send(*e, "start");
    }
    for (int32_t step = 0; step < 500 && mEngine->getState() != TalvaneGameEngine::STATE_GAME_COMPLETE;
         ++step) {
        const std::string state = mEngine->getState();
        const char* cmd = state == "wait_discard_jb"    ? "discard_jb"
                          : state == "wait_discard_jra" ? "discard_jra"
                                                        : "discard";
        if (state == "wait_discard" && pm()->getCurrentPlayer()->isHuman()) {
            const nlohmann::json before = mEngine->getCardManager()->save();
            auto h = send("hint");
            ASSERT_TRUE(h.succeeded());
            auto hint = RecvDataHint::get(h.recvData);
            std::string cards;
            for (const auto& c : hint->handCards)
                cards += (cards.empty() ? "" : " ") + c;
            auto ce = send("cE", {cards});
            EXPECT_TRUE(RecvDataCanExecute::get(ce.recvData)->canExecute) << cards;
            EXPECT_EQ(mEngine->getCardManager()->save(), before);
            ++hints;
        }
        auto a = send(*mEngine, cmd);
        auto b = send(*plain, cmd);
        ASSERT_EQ(a.messages, b.messages);
    }
    EXPECT_GT(hints, 3);
    EXPECT_EQ(mEngine->getPlayerManager()->getNextPlayersRankIds(),
              plain->getPlayerManager()->getNextPlayersRankIds());
}

}  // namespace talvane::test
