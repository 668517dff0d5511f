// Soak: thousands of seeded games under every combination of the rules and seat counts, played one automatic
// step at a time with the whole table audited after each step, and whole games through "gSkip".
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "EngineFixture.hpp"
#include "GameAudit.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane::test {
namespace {

// Drives the engine by commands and checks its replies against the table as it stood before and
// after each one. For each table, soak() walks the rule combinations on one engine and runs a game
// as deal(), then step() to the end or "gSkip" after some steps, then finish(). Games follow each
// other without a reset, so ranks and scores carry over. mRules, mOrder and mScores hold the
// test's own idea of rules, places and totals, which the engine must match.
struct Table {
    int32_t seats;
    int32_t jokers;
};

struct Rules {
    int32_t tType, jkReType, nPass, start;
};

std::string describe(const Rules& r, int32_t seed) {
    return "seed " + std::to_string(seed) + " tType " + std::to_string(r.tType) + " JkReType " +
           std::to_string(r.jkReType) + " nPass " + std::to_string(r.nPass) + " start " +
           std::to_string(r.start);
}

class SoakTest : public EngineTest, public ::testing::WithParamInterface<Table> {
  protected:
    PlayerManager& pm() { return *mEngine->getPlayerManager(); }
    CardManager& cm() { return *mEngine->getCardManager(); }

    // Writes the process-wide rule store and keeps the same values in mRules, which the checks
    // read; changing one without the other would make the checks expect the wrong rules.
    void setRules(const Rules& r) {
        Rule::i().set(Rule::TUNNEL_TYPE, r.tType);
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, r.jkReType);
        Rule::i().set(Rule::PASS_NUM, r.nPass);
        Rule::i().set(Rule::START, r.start);
        mRules = r;
    }

    void audit(const std::string& after) {
        ASSERT_EQ(GameAudit::cards(*mEngine), "") << "after " << after;
        ASSERT_EQ(GameAudit::shape(*mEngine, mRules.nPass, mRules.tType), "") << "after " << after;
        if (mEngine->getState() == "wait_discard") {
            ASSERT_EQ(GameAudit::lists(*mEngine, mRules.tType), "") << after;
        }
    }

    // "new" (checking the ranks carried over), "discard7" and "start" (checking the start seat).
    void deal(int32_t seed) {
        // The order is read before "new" starts another game. It counts only if the last game was
        // finished: the seat at index i must then hold the rank name at index i.
        const std::vector<int32_t> lastOrder = pm().getNextPlayersRankIds();
        const bool carried = !lastOrder.empty() && mEngine->getState() == "game_complete";
        ASSERT_TRUE(send("new", {std::to_string(seed)}).succeeded());
        ASSERT_EQ(pm().getPlayersNum(), GetParam().seats);
        if (carried) {
            const auto names = GameAudit::rankNames(static_cast<int32_t>(lastOrder.size()));
            for (size_t i = 0; i < lastOrder.size(); ++i)
                ASSERT_EQ(pm().getPlayerById(lastOrder[i])->getRank(), names[i])
                    << "rank carried to the next game";
        }
        ASSERT_EQ(GameAudit::cards(*mEngine), "") << "after the deal";
        int32_t expectStart = pm().getHumanPlayer()->getId();
        if (mRules.start <= Rule::START_D7) {
            // Values up to START_D7 double as the second key of the card lookup, so the holder of
            // that seven starts. The lookup comes before "discard7", while the hands are still as
            // dealt.
            expectStart = pm().getPlayerHaveCard(7, mRules.start)->getId();
        } else if (mRules.start == Rule::START_LAST1) {
            // If no player holds that rank, the human stays the expected starter.
            if (Player* last = pm().getPlayerFromRank("最下位")) expectStart = last->getId();
        }
        ASSERT_TRUE(send("discard7").succeeded());
        JsonCmd start = send("start");
        ASSERT_TRUE(start.succeeded());
        auto reply = std::dynamic_pointer_cast<RecvDataStart>(start.recvData);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->startPlayerId, expectStart);
        audit("start");
    }

    // One automatic step, exactly as "gSkip" takes it, with the reply checked against the table.
    void step() {
        const std::string state = mEngine->getState();
        std::set<int32_t> doneBefore;
        for (const auto& p : pm().getPlayers()) {
            if (p->isComplete()) doneBefore.insert(p->getId());
        }
        // Kept as text because the comparison comes after the command, when the lists may already
        // hold the next seat's groups.
        std::set<std::string> groupsBefore;
        for (size_t k = 0; k < 3; ++k) {
            for (const auto& g : cm().getDiscardableCardsLists().slot(k))
                groupsBefore.insert(CardManager::printCards(g.toList()));
        }
        JsonCmd c;
        int32_t actor = -1;
        std::optional<RecvDataSubGameInfo> info;
        if (state == "wait_discard") {
            // cur keeps pointing at the seat that plays, while getCurrentPlayer() may name another
            // seat after the command.
            Player* cur = pm().getCurrentPlayer();
            const int32_t passesBefore = cur->getPassCounter();
            const size_t handBefore = cur->getCards().size();
            c = send("discard", {cur->getId(), "auto"});
            ASSERT_TRUE(c.succeeded()) << GameAudit::join(c.messages);
            auto r = RecvDataDiscard::get(c.recvData);
            ASSERT_TRUE(r);
            actor = cur->getId();
            ASSERT_EQ(r->playerId, actor);
            ASSERT_EQ(r->passCounter, cur->getPassCounter());
            if (r->discardCards == std::vector<std::string>{"pass"}) {
                ASSERT_EQ(cur->getPassCounter(), passesBefore + 1);
                // The limit counts allowed passes: with nPass 3, passes 1 to 3 keep the seat in,
                // and the fourth gives 4 > 3 and finishes it.
                const bool over =
                    mRules.nPass != Rule::PASS_NUM_UNLIMITED && cur->getPassCounter() > mRules.nPass;
                ASSERT_EQ(cur->isComplete(), over)
                    << "pass " << cur->getPassCounter() << " of " << mRules.nPass;
                if (over) {
                    ASSERT_EQ(cur->getKinshiAgaris(), std::vector<std::string>{"パス回数オーバー"});
                }
            } else {
                // Joined with single spaces to match the printCards() text of the groups, so the
                // lookup compares whole groups.
                std::string played;
                for (const auto& s : r->discardCards)
                    played += (played.empty() ? "" : " ") + s;
                ASSERT_TRUE(groupsBefore.count(played))
                    << "played " << played << ", not one of the playable groups";
                ASSERT_EQ(cur->getPassCounter(), passesBefore);
                // A seat still in play loses exactly the cards it played: 10 cards less a group of
                // 2 leaves 8. A seat finished by the play is exempt.
                if (!cur->isComplete()) {
                    ASSERT_EQ(cur->getCards().size(), handBefore - r->discardCards.size());
                }
            }
            info = r->gameInfo;
        } else if (state == "wait_discard_jb") {
            const std::string joker = cm().getTempJokerCards().front()->print();
            c = send("discard_jb");
            ASSERT_TRUE(c.succeeded()) << GameAudit::join(c.messages);
            auto r = RecvDataDiscardJokerBehave::get(c.recvData);
            ASSERT_TRUE(r);
            ASSERT_EQ(r->jokerCardStr, joker);
            // The three characters from index 4 of the Joker's text name the card it stands for,
            // and the player must not hold that card after the step.
            ASSERT_EQ(joker.substr(4, 3), r->jokerBehaveCardStr);
            ASSERT_FALSE(CardManager::findCardFromString(r->jokerBehaveCardStr,
                                                         pm().getPlayerById(r->playerId)->getCards()));
            actor = r->playerId;
            info = r->gameInfo;
        } else if (state == "wait_discard_jra") {
            const int32_t asked = pm().getAskJokerPlayerIds().front();
            Card* joker = pm().getAskJokerCards().front();
            c = send("discard_jra");
            ASSERT_TRUE(c.succeeded()) << GameAudit::join(c.messages);
            auto r = RecvDataDiscardJokerReciveAsk::get(c.recvData);
            ASSERT_TRUE(r);
            ASSERT_EQ(r->playerId, asked);
            // Without an answer the Joker is taken only when the rule always hands it over.
            ASSERT_EQ(r->isRecieved, mRules.jkReType == Rule::JOKER_RECIEVE_TYPE_YES);
            Player* seat = pm().getPlayerById(asked);
            // The Joker must be in the hand exactly when it was received and the seat is still
            // playing, and absent in every other case.
            const bool inHand = CardManager::findCard(joker->getNumber(), 4, seat->getCards()) != nullptr;
            ASSERT_EQ(inHand, r->isRecieved && !seat->isComplete());
            actor = asked;
            info = r->gameInfo;
        } else {
            FAIL() << "no automatic step in state " << state;
        }
        ASSERT_TRUE(info) << "play reply without a game snapshot";
        const bool over = mEngine->getState() == "game_complete";
        ASSERT_EQ(info->playerId, actor);
        ASSERT_EQ(info->isGameComplete, over);
        ASSERT_EQ(info->playerIsComplete, pm().getPlayerById(actor)->isComplete());
        // A Joker step or the end of the game leaves no next player, which the snapshot reports as
        // -1.
        const int32_t next = mEngine->getState() == "wait_discard" ? pm().getCurrentPlayer()->getId() : -1;
        ASSERT_EQ(info->nextPlayerId, next);
        ASSERT_EQ(info->nextPlayerRankIds.has_value(), pm().getPlayerById(actor)->isComplete());
        if (info->nextPlayerRankIds) {
            ASSERT_EQ(*info->nextPlayerRankIds, pm().getNextPlayersRankIds());
        }
        ASSERT_EQ(info->tunnelLefts,
                  std::vector<int32_t>(cm().getTunnelLefts().begin(), cm().getTunnelLefts().end()));
        ASSERT_EQ(info->totalScore.has_value(), over);
        if (over) {
            ASSERT_EQ(*info->totalScore, Score::i().get(Score::TOTAL_SCORE));
        }

        // Places: a normal finish takes the first free place, a forbidden one the last free place.
        std::vector<Player*> newly;
        for (const auto& p : pm().getPlayers()) {
            if (p->isComplete() && !doneBefore.count(p->getId())) newly.push_back(p.get());
        }
        // Places are handed out one by one, so order matters: the acting seat goes first and the
        // others keep their table order.
        std::stable_partition(newly.begin(), newly.end(),
                              [actor](const Player* p) { return p->getId() == actor; });
        for (Player* p : newly) {
            ASSERT_TRUE(p->getId() == actor || over)
                << "seat " << p->getId() << " finished on another's step";
            const bool out = !p->getKinshiAgaris().empty();
            int32_t free = -1;
            for (int32_t i = 0; i < static_cast<int32_t>(mOrder.size()); ++i) {
                // A normal finish searches upwards from index 0, a forbidden one downwards from
                // the end. With mOrder {5, -1, -1, 8}, a normal finish gets slot 1 and a forbidden
                // one slot 2.
                const int32_t slot = out ? static_cast<int32_t>(mOrder.size()) - 1 - i : i;
                if (mOrder[static_cast<size_t>(slot)] == -1) {
                    free = slot;
                    break;
                }
            }
            ASSERT_GE(free, 0) << "no free place for seat " << p->getId();
            mOrder[static_cast<size_t>(free)] = p->getId();
        }
        audit(c.cmd + " in " + state);
    }

    // Checks a finished game and books the human's place in the score model.
    void finish() {
        ASSERT_EQ(GameAudit::finished(*mEngine), "");
        const auto order = pm().getNextPlayersRankIds();
        const auto names = GameAudit::rankNames(pm().getPlayersNum());
        const int32_t human = pm().getHumanPlayer()->getId();
        // A missing human yields order.size(), which the bound check is there to catch before
        // names is indexed.
        const size_t place =
            static_cast<size_t>(std::find(order.begin(), order.end(), human) - order.begin());
        ASSERT_LT(place, names.size());
        // The model adds up over all games of the test, so each finished game must be booked
        // exactly once or later comparisons go wrong.
        mScores.addGame(names[place]);
        ASSERT_EQ(mScores.compare(Score::i()), "") << "after a game finished " << names[place];
        ++mGames;
    }

    void playStepwise(int32_t seed) {
        ASSERT_NO_FATAL_FAILURE(deal(seed));
        mOrder.assign(static_cast<size_t>(pm().getPlayersNum()), -1);
        for (int32_t n = 0; mEngine->getState() != "game_complete"; ++n) {
            // The cap turns a game that never ends into a failure instead of a hang.
            ASSERT_LT(n, 3000) << "the game does not end";
            ASSERT_NO_FATAL_FAILURE(step());
        }
        ASSERT_EQ(mOrder, pm().getNextPlayersRankIds()) << "finishing order";
        finish();
    }

    // A few steps by hand (stopping in a Joker step when one comes), then "gSkip" to the end.
    void playSkipped(int32_t seed, int32_t handSteps) {
        ASSERT_NO_FATAL_FAILURE(deal(seed));
        mOrder.assign(static_cast<size_t>(pm().getPlayersNum()), -1);
        for (int32_t n = 0; n < handSteps && mEngine->getState() != "game_complete"; ++n) {
            ASSERT_NO_FATAL_FAILURE(step());
            // Leaving in a Joker state lets "gSkip" start from an open Joker step; with handSteps
            // 0 it starts right from the deal.
            if (mEngine->getState() != "wait_discard") break;
        }
        if (mEngine->getState() != "game_complete") {
            JsonCmd c = send("gSkip");
            ASSERT_TRUE(c.succeeded()) << GameAudit::join(c.messages);
            ASSERT_EQ(c.cmd, "gSkip");
            ASSERT_TRUE(c.params.empty());
            auto r = std::dynamic_pointer_cast<RecvDataGameSkip>(c.recvData);
            ASSERT_TRUE(r && r->gameInfo);
            ASSERT_TRUE(r->gameInfo->isGameComplete);
            ASSERT_EQ(r->gameInfo->nextPlayerId, -1);
            ASSERT_TRUE(r->gameInfo->nextPlayerRankIds);
            ASSERT_EQ(*r->gameInfo->nextPlayerRankIds, pm().getNextPlayersRankIds());
            ASSERT_EQ(r->gameInfo->totalScore, Score::i().get(Score::TOTAL_SCORE));
            ASSERT_EQ(r->gameInfo->totalScoreBest, Score::i().get(Score::TOTAL_SCORE_BEST));
        }
        audit("gSkip");
        finish();
    }

    // Every rule combination for this table, gamesEach games each, alternating stepwise and skipped games.
    void soak(int32_t gamesEach) {
        const Table t = GetParam();
        Setting::i().set(Setting::PLAYER_NUM, t.seats);
        Rule::i().set(Rule::JOKER_NUM, t.jokers);
        ASSERT_TRUE(send("init").succeeded());
        // The seed differs for each table: 2 seats without Jokers give 62, 8 seats with 2 Jokers
        // give 250. A table therefore draws the same numbers in every run.
        std::mt19937 gen(static_cast<uint32_t>(t.seats * 31 + t.jokers));
        int32_t counter = 0;
        for (int32_t tType = 0; tType <= 2; ++tType) {
            for (int32_t jk = 0; jk <= 2; ++jk) {
                for (int32_t nPass = -1; nPass <= 4; ++nPass) {
                    for (int32_t g = 0; g < gamesEach; ++g, ++counter) {
                        // start has no loop of its own but cycles with the game counter: with
                        // three games each, nPass -1 gets starts 0 to 2 and nPass 0 gets 3 to 5.
                        const Rules r{tType, jk, nPass, counter % 6};
                        // The result lies between 1 and 2000000000 and so fits int32_t. An extra
                        // draw from gen anywhere here would change the games that follow.
                        const int32_t seed = 1 + static_cast<int32_t>(gen() % 2000000000u);
                        mEngine->setUniform(TalvaneGameEngine::seededUniform(static_cast<uint32_t>(gen())));
                        setRules(r);
                        SCOPED_TRACE(describe(r, seed));
                        // With three games each, games 0 and 2 are stepwise and game 1 is skipped
                        // after at most 39 steps by hand.
                        if (g % 2 == 0)
                            ASSERT_NO_FATAL_FAILURE(playStepwise(seed));
                        else
                            ASSERT_NO_FATAL_FAILURE(playSkipped(seed, static_cast<int32_t>(gen() % 40)));
                    }
                }
            }
        }
        // finish() counts a game only after its checks held, so the totals agree only if every
        // game got that far.
        EXPECT_EQ(mGames, counter);
    }

    Rules mRules{};
    // The index is the place and the value the seat's id, with -1 for a place still free.
    std::vector<int32_t> mOrder;
    ScoreModel mScores;
    int32_t mGames = 0;
};

TEST_P(SoakTest, EveryRuleCombinationPlaysToAConsistentEnd) {
    // Three games for each of the 54 rule combinations make 162 games for a table.
    soak(3);
}

std::vector<Table> tables() {
    std::vector<Table> out;
    for (int32_t seats = 2; seats <= 8; ++seats) {
        for (int32_t jokers = 0; jokers <= 2; ++jokers)
            out.push_back({seats, jokers});
    }
    return out;
}

// GoogleTest needs unique names of letters, digits and underscores; 4 seats and 1 Joker give
// "4Seats1Jokers".
INSTANTIATE_TEST_SUITE_P(Tables, SoakTest, ::testing::ValuesIn(tables()), [](const auto& info) {
    return std::to_string(info.param.seats) + "Seats" + std::to_string(info.param.jokers) + "Jokers";
});

}  // namespace
}  // namespace talvane::test
