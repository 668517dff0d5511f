// The strong level replays: its decisions come from the engine's seeds only, the same seeds give the same
// game move for move, a saved game carries the seed and what the seats noted so a restored game goes on as
// the unbroken one, and a decision copied out of the engine and decided elsewhere plays as the engine's own.
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/strong/StrongAI.hpp"
#include "playingcards/strong/StrongRequest.hpp"

namespace talvane::test {

class StrongReplayTest : public EngineTest {
  protected:
    // An engine as the console builds it with --ai-seed, and a small search so the games are quick.
    static std::unique_ptr<TalvaneGameEngine> seededEngine(TalvaneGameEngine::Uniform uniform) {
        auto e = std::make_unique<TalvaneGameEngine>([] { return int64_t{4242}; }, std::move(uniform));
        e->getStrongAI().setBudget({6000, 4, 64, 0});
        return e;
    }

    static void rules(int32_t level, int32_t jokers, int32_t tType, int32_t receive) {
        Setting::i().set(Setting::CPU_LEVEL, level);
        Rule::i().set(Rule::JOKER_NUM, jokers);
        Rule::i().set(Rule::TUNNEL_TYPE, tType);
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, receive);
    }

    // One step of the game as the table plays it: the human plays what "hint" says, computer seats play
    // and answer by themselves. Returns the step's lines ("" when the game is over).
    static std::string step(TalvaneGameEngine& e) {
        const std::string state = e.getState();
        JsonCmd c;
        if (state == TalvaneGameEngine::STATE_WAIT_DISCARD) {
            const Player* cur = e.getPlayerManager()->getCurrentPlayer();
            if (cur->isHuman()) {
                JsonCmd h = send(e, "hint");
                auto hint = RecvDataHint::get(h.recvData);
                if (!hint) return "hint refused";
                std::string cards;
                for (const auto& s : hint->handCards)
                    cards += (cards.empty() ? "" : " ") + s;
                c = send(e, "discard", {cur->getId(), cards});
            } else {
                c = send(e, "discard");
            }
        } else if (state == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE) {
            c = send(e, "discard_jb");
        } else if (state == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
            c = send(e, "discard_jra");
        } else {
            return "";
        }
        std::string lines = c.succeeded() ? "" : "refused: ";
        for (const auto& m : c.messages)
            lines += std::string(m) + "\n";
        return lines;
    }

    // Steps until the game is over or `limit` steps were made.
    static std::vector<std::string> play(TalvaneGameEngine& e, int32_t limit = 5000) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < limit; ++i) {
            std::string s = step(e);
            if (s.empty()) break;
            out.push_back(std::move(s));
        }
        return out;
    }

    // A game from the deal of `seed`, on a fresh score record: a run of first places is part of the
    // position (it raises the human's first place), so every run starts from the same one.
    // "" when equal, else the first step that differs.
    static std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
            const std::string x = i < a.size() ? a[i] : "(none)";
            const std::string y = i < b.size() ? b[i] : "(none)";
            if (x != y) return "step " + std::to_string(i) + ": " + x + " / " + y;
        }
        return "";
    }

    static void begin(TalvaneGameEngine& e, int32_t seed) {
        Score::i().resetScore();
        ASSERT_TRUE(send(e, "init").succeeded());
        ASSERT_TRUE(send(e, "new", {std::to_string(seed)}).succeeded());
        ASSERT_TRUE(send(e, "discard7").succeeded());
        ASSERT_TRUE(send(e, "start").succeeded());
    }
};

TEST_F(StrongReplayTest, TheSameSeedsPlayTheSameGameAndTheAiSeedReachesTheSearch) {
    rules(StrongAI::LEVEL_STRONG, 2, 2, Rule::JOKER_RECIEVE_TYPE_ASK);
    std::vector<std::vector<std::string>> games;
    std::vector<uint64_t> seeds;
    for (uint32_t aiSeed : {77u, 77u, 78u}) {
        auto e = seededEngine(TalvaneGameEngine::seededUniform(aiSeed));
        begin(*e, 31);
        seeds.push_back(e->getStrongAI().getGameSeed());
        games.push_back(play(*e));
        EXPECT_EQ(e->getState(), TalvaneGameEngine::STATE_GAME_COMPLETE);
    }
    EXPECT_GT(games[0].size(), 20u);
    EXPECT_EQ(firstDifference(games[0], games[1]), "");
    EXPECT_EQ(seeds[0], seeds[1]);
    // Another --ai-seed gives the game another strong seed (the deal itself is the same).
    EXPECT_NE(seeds[0], seeds[2]);
}

TEST_F(StrongReplayTest, ARestoredGameGoesOnAsTheUnbrokenOne) {
    // The plain level with a constant source keeps the computer seats' plays fixed, so the human's hints
    // (which use what the plain seats' passes showed) are what the restore must carry; the strong level
    // with Jokers handed over carries the seed and the Jokers seen taken.
    const struct {
        const char* name;
        int32_t level, jokers, tType, receive, seed, stepsBeforeSave;
    } cases[] = {
        {"plain seats, hints", StrongAI::LEVEL_PLAIN, 1, 0, 0, 1, 25},
        {"strong seats, Jokers asked", StrongAI::LEVEL_STRONG, 2, 2, Rule::JOKER_RECIEVE_TYPE_ASK, 9, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStores();
        rules(c.level, c.jokers, c.tType, c.receive);
        auto uniform = [] { return TalvaneGameEngine::seededUniform(5); };
        auto constant = [] { return 0.3; };
        auto source = [&]() -> TalvaneGameEngine::Uniform {
            return c.level == StrongAI::LEVEL_PLAIN ? TalvaneGameEngine::Uniform(constant) : uniform();
        };
        auto unbroken = seededEngine(source());
        begin(*unbroken, c.seed);
        const std::vector<std::string> whole = play(*unbroken);

        auto first = seededEngine(source());
        begin(*first, c.seed);
        std::vector<std::string> joined = play(*first, c.stepsBeforeSave);
        ASSERT_EQ(first->getState(), TalvaneGameEngine::STATE_WAIT_DISCARD);
        if (c.level == StrongAI::LEVEL_PLAIN) {
            uint64_t noted = 0;
            for (int32_t id = 0; id < 4; ++id)
                noted |= first->getStrongAI().knowledge().notHeld(id);
            EXPECT_NE(noted, 0u) << "no pass was seen before the save: the case shows nothing";
        }
        ASSERT_TRUE(send(*first, "save").succeeded());
        first.reset();

        // A fresh engine, with another source: the strong seed must come from the saved game.
        auto restored =
            seededEngine(c.level == StrongAI::LEVEL_PLAIN ? TalvaneGameEngine::Uniform(constant)
                                                          : TalvaneGameEngine::seededUniform(999));
        ASSERT_TRUE(send(*restored, "init").succeeded());
        ASSERT_TRUE(send(*restored, "load").succeeded());
        for (std::string& s : play(*restored))
            joined.push_back(std::move(s));
        EXPECT_EQ(firstDifference(joined, whole), "");
    }
}

TEST_F(StrongReplayTest, AGameSavedWithoutTheStrongRecordStillLoadsAndPlays) {
    rules(StrongAI::LEVEL_STRONG, 1, 0, 0);
    auto e = seededEngine(TalvaneGameEngine::seededUniform(3));
    begin(*e, 12);
    play(*e, 10);
    ASSERT_TRUE(send(*e, "save").succeeded());
    // An older program's record: the same fields, nothing of the strong level.
    auto store = SharedObject::getLocal("Save");
    ASSERT_TRUE(store->data()["save1"].contains("mStrongAI"));
    store->data()["save1"].erase("mStrongAI");
    ASSERT_TRUE(store->flush());
    for (const char* damaged : {"", "{\"mGameSeed\":\"zz\",\"mNotHeld\":[],\"mJokerTakenBy\":[-1,-1]}"}) {
        if (*damaged) {
            store->data()["save1"]["mStrongAI"] = nlohmann::json::parse(damaged);
            ASSERT_TRUE(store->flush());
        }
        auto fresh = seededEngine(TalvaneGameEngine::seededUniform(4));
        ASSERT_TRUE(send(*fresh, "init").succeeded());
        ASSERT_TRUE(send(*fresh, "load").succeeded());
        play(*fresh);
        EXPECT_EQ(fresh->getState(), TalvaneGameEngine::STATE_GAME_COMPLETE);
    }
}

TEST_F(StrongReplayTest, ACopiedDecisionPlaysAsTheEnginesOwn) {
    // Two engines on the same seeds: one decides by itself, the other copies each decision out, decides it
    // on its own chooser (as a worker thread would) and sends the command back.
    rules(StrongAI::LEVEL_STRONG, 2, 2, Rule::JOKER_RECIEVE_TYPE_ASK);
    auto own = seededEngine(TalvaneGameEngine::seededUniform(21));
    auto copied = seededEngine(TalvaneGameEngine::seededUniform(21));
    begin(*own, 44);
    begin(*copied, 44);
    StrongChooser worker;
    int32_t requests = 0;
    for (int32_t i = 0; i < 5000 && own->getState() != TalvaneGameEngine::STATE_GAME_COMPLETE; ++i) {
        const std::string ownLines = step(*own);
        std::optional<StrongRequest> r = copied->strongRequest();
        std::string lines;
        if (r) {
            ++requests;
            const StrongRequest::Decision d = r->decide(worker);
            JsonCmd c = r->command(d);
            if (r->hint) {
                // The hint's advice, then the human plays it.
                ASSERT_TRUE(copied->recvCmd(c).succeeded()) << c.params.dump();
                auto hint = RecvDataHint::get(c.recvData);
                ASSERT_TRUE(hint);
                std::string cards;
                for (const auto& s : hint->handCards)
                    cards += (cards.empty() ? "" : " ") + s;
                c = send(*copied, "discard", {r->seatId, cards});
            } else {
                copied->recvCmd(c);
            }
            lines = c.succeeded() ? "" : "refused: ";
            for (const auto& m : c.messages)
                lines += std::string(m) + "\n";
        } else {
            lines = step(*copied);
        }
        ASSERT_EQ(lines, ownLines) << "step " << i;
    }
    EXPECT_EQ(copied->getState(), TalvaneGameEngine::STATE_GAME_COMPLETE);
    EXPECT_GT(requests, 20);
}

TEST_F(StrongReplayTest, TheTimeBudgetEndsASearchEarlyWithALegalAnswer) {
    rules(StrongAI::LEVEL_STRONG, 2, 2, 0);
    auto e = seededEngine(TalvaneGameEngine::seededUniform(6));
    begin(*e, 17);
    std::optional<StrongRequest> r;
    // The first decision with a real choice.
    for (int32_t i = 0; i < 200; ++i) {
        r = e->strongRequest();
        SimMove candidates[SimPosition::MAX_GROUPS + 1];
        if (r && r->kind == StrongRequest::Kind::PLAY &&
            StrongChooser::playCandidates(r->view, candidates) > 2)
            break;
        step(*e);
    }
    ASSERT_TRUE(r);
    r->budget = {1000000, 16, 4000, 20};
    StrongChooser chooser;
    // Each reading of this clock is 4 ms later: the search stops after its fifth sample or so.
    int64_t now = 0;
    const StrongRequest::Decision timed = r->decide(chooser, [&now] { return now += 4; });
    EXPECT_TRUE(timed.stats.timedOut);
    EXPECT_GE(timed.stats.samples, 1);
    EXPECT_LE(timed.stats.samples, 6);
    SimMove candidates[SimPosition::MAX_GROUPS + 1];
    const int32_t count = StrongChooser::playCandidates(r->view, candidates);
    EXPECT_TRUE(std::find(candidates, candidates + count, timed.play) != candidates + count);
    // Without a clock only the turns bound it, and the same request gives the same answer every time.
    r->budget = {20000, 8, 200, 20};
    const StrongRequest::Decision a = r->decide(chooser);
    const StrongRequest::Decision b = r->decide(chooser);
    EXPECT_FALSE(a.stats.timedOut);
    EXPECT_GE(a.stats.samples, 8);
    EXPECT_EQ(a.play, b.play);
    EXPECT_EQ(a.stats.turns, b.stats.turns);
}

TEST_F(StrongReplayTest, AChosenPlayIsCheckedLikeAnyOther) {
    rules(StrongAI::LEVEL_STRONG, 1, 0, 0);
    auto e = seededEngine(TalvaneGameEngine::seededUniform(8));
    begin(*e, 3);
    // Up to a computer seat's turn.
    for (int32_t i = 0; i < 20 && e->getPlayerManager()->getCurrentPlayer()->isHuman(); ++i)
        step(*e);
    const Player* cur = e->getPlayerManager()->getCurrentPlayer();
    ASSERT_FALSE(cur->isHuman());
    const std::string before = e->getCardManager()->print();
    // A card the seat does not hold, another seat's id, a group that is not a play now.
    std::string notHeld;
    for (const auto& p : e->getPlayerManager()->getPlayers()) {
        if (p.get() != cur && !p->getCards().empty()) notHeld = p->getCards().front()->print();
    }
    const Player* other = e->getPlayerManager()->getHumanPlayer();
    for (const auto& params :
         std::vector<std::vector<nlohmann::json>>{{cur->getId(), notHeld, StrongRequest::CHOSEN},
                                                  {other->getId(), "pass", StrongRequest::CHOSEN},
                                                  {cur->getId(), "S01 S02", StrongRequest::CHOSEN}}) {
        JsonCmd c = send(*e, "discard", params);
        EXPECT_FALSE(c.succeeded()) << nlohmann::json(params).dump();
        EXPECT_EQ(e->getState(), TalvaneGameEngine::STATE_WAIT_DISCARD);
        EXPECT_EQ(e->getCardManager()->print(), before);
    }
    // At the plain level a computer seat always plays by its chooser: a chosen play is refused.
    Setting::i().set(Setting::CPU_LEVEL, StrongAI::LEVEL_PLAIN);
    EXPECT_FALSE(send(*e, "discard", {cur->getId(), "pass", StrongRequest::CHOSEN}).succeeded());
    EXPECT_FALSE(e->strongRequest().has_value());
    Setting::i().set(Setting::CPU_LEVEL, StrongAI::LEVEL_STRONG);
    EXPECT_TRUE(send(*e, "discard", {cur->getId(), "pass", StrongRequest::CHOSEN}).succeeded());
}

}  // namespace talvane::test
