// The strong level's internal rule simulation against the engine: thousands of positions from random games
// under many rule sets; at every turn the legal groups must be the engine's lists (order and duplicates
// included), and after the turn (play or pass, Joker steps, outs, places) both positions must be the same.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/strong/PositionReader.hpp"
#include "playingcards/strong/SimPosition.hpp"

namespace talvane::test {
namespace {

// Each turn is taken twice, once by the engine and once by SimPosition, and the two results are
// compared. The position is read from the engine, its legal groups are turned into text and held
// against the engine's lists, then "discard" lets the engine choose and the reply is matched back
// to one of those groups for the simulation to repeat. The text helpers must therefore spell cards
// just as the engine does. The position is read afresh at every turn, so a difference shows at the
// turn that caused it.
std::string cardText(int32_t s, int32_t n) {
    // The suit number indexes the letters and small numbers are padded to two digits: (0, 7) gives
    // "S07" and (3, 12) gives "D12".
    std::string t(1, "SCHD"[s]);
    if (n < 10) t += '0';
    return t + std::to_string(n);
}

// The group as the engine prints it: the Jokers in table order, then the suit card.
std::string groupText(const SimMove& m) {
    std::string out;
    // Joker indexes count from 0 but print from 1, and the space after each Joker separates it
    // from what follows. A group with Joker 0 standing for S09 and the suit card S10 reads
    // "J01(S09) S10".
    for (int32_t i = 0; i < m.k; ++i)
        out += "J0" + std::to_string(m.jokerAt(i) + 1) + "(" + cardText(m.s, m.behave(i)) + ") ";
    return out + cardText(m.s, m.n);
}

std::vector<std::string> engineSlot(const CardManager& cm, size_t k) {
    std::vector<std::string> out;
    for (const auto& g : cm.getDiscardableCardsLists().slot(k))
        out.push_back(CardManager::printCards(g.toList()));
    return out;
}

std::string describe(const SimPosition& p) {
    std::ostringstream o;
    o << "cur " << int(p.current) << " done " << int(p.done) << " out " << int(p.out) << " used "
      << int(p.used) << " doneCount " << int(p.doneCount) << "\n";
    for (int32_t s = 0; s < 4; ++s)
        o << "suit " << s << " table " << p.table[s] << " L" << int(p.tunL[s]) << " R" << int(p.tunR[s])
          << "\n";
    // Hands are bit masks, so they print in hex; std::dec must follow because std::hex stays in
    // force on the stream.
    for (int32_t i = 0; i < p.n; ++i)
        o << "seat " << i << " hand " << std::hex << p.hand[i] << std::dec << " jokers " << int(p.jokers[i])
          << " passes " << int(p.passes[i]) << " slot " << int(p.slot[i]) << "\n";
    return o.str();
}

bool samePosition(const SimPosition& a, const SimPosition& b) {
    // The seat count is compared first, so the loop below may use a.n for both positions. Entries
    // beyond the seats in play are not compared.
    if (a.n != b.n || a.current != b.current || a.done != b.done || a.out != b.out || a.used != b.used ||
        a.doneCount != b.doneCount)
        return false;
    for (int32_t s = 0; s < 4; ++s) {
        if (a.table[s] != b.table[s] || a.tunL[s] != b.tunL[s] || a.tunR[s] != b.tunR[s]) return false;
    }
    for (int32_t i = 0; i < a.n; ++i) {
        if (a.hand[i] != b.hand[i] || a.jokers[i] != b.jokers[i] || a.passes[i] != b.passes[i] ||
            a.slot[i] != b.slot[i])
            return false;
    }
    return true;
}

// The sets below are filled by position, so the field order matters: {5, 2, 2, -1, 1} means five
// seats, two Jokers, tunnel type 2, pass setting -1 and Joker receive type 1.
struct RuleSet {
    int32_t seats, jokers, tType, nPass, jkReType;
};

class StrongSimAgreementTest : public EngineTest {
  protected:
    // Plays `games` games under r with the engine's own random choices; returns the positions compared.
    int32_t playAndCompare(const RuleSet& r, int32_t firstSeed, int32_t games) {
        Setting::i().set(Setting::PLAYER_NUM, r.seats);
        Rule::i().set(Rule::JOKER_NUM, r.jokers);
        Rule::i().set(Rule::TUNNEL_TYPE, r.tType);
        Rule::i().set(Rule::PASS_NUM, r.nPass);
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, r.jkReType);
        int32_t positions = 0;
        for (int32_t seed = firstSeed; seed < firstSeed + games; ++seed) {
            // One engine serves all games and rule sets, so "init" is sent only while it still
            // waits for it; later games begin directly with "new".
            if (mEngine->getState() == TalvaneGameEngine::STATE_WAIT_INIT) send("init");
            send("new", {std::to_string(seed)});
            send("discard7");
            send("start");
            // The turn cap keeps a game that does not end from hanging the test; the state check
            // after the loop then reports it.
            for (int32_t turn = 0;
                 turn < 2000 && mEngine->getState() == TalvaneGameEngine::STATE_WAIT_DISCARD; ++turn) {
                SimPosition sim = PositionReader::full(*mEngine);
                SimMove groups[SimPosition::MAX_GROUPS];
                int32_t slotEnd[SimPosition::SLOT_NUM];
                // slotEnd holds running ends, so slot k covers the groups from slotEnd[k - 1] up
                // to, not including, slotEnd[k]. Ends of 2, 2, 5 would mean groups 0 and 1, an
                // empty slot, then groups 2 to 4.
                sim.legalGroups(sim.current, groups, slotEnd);
                const CardManager& cm = *mEngine->getCardManager();
                for (size_t k = 0; k < 3; ++k) {
                    std::vector<std::string> mine;
                    for (int32_t i = k == 0 ? 0 : slotEnd[k - 1]; i < slotEnd[k]; ++i)
                        mine.push_back(groupText(groups[i]));
                    EXPECT_EQ(mine, engineSlot(cm, k)) << "seed " << seed << " slot " << k << "\n"
                                                       << describe(sim);
                    // EXPECT does not stop the function, and ASSERT cannot be used in one that
                    // returns a value, so a mismatch leaves by hand.
                    if (mine != engineSlot(cm, k)) return positions;
                }
                // The engine plays; the simulation repeats the same play.
                JsonCmd d = send("discard");
                EXPECT_TRUE(d.succeeded());
                auto reply = RecvDataDiscard::get(d.recvData);
                std::string played;
                for (const auto& c : reply->discardCards)
                    played += (played.empty() ? "" : " ") + c;
                // The value-initialised move stands for a pass, so it is handed on unchanged when
                // the engine passed.
                SimMove move{};
                if (played != "pass") {
                    bool found = false;
                    // Duplicate groups have the same text, so the first match serves as well as a
                    // later one.
                    for (int32_t i = 0; i < slotEnd[2] && !found; ++i) {
                        if (groupText(groups[i]) == played) {
                            move = groups[i];
                            found = true;
                        }
                    }
                    EXPECT_TRUE(found) << played;
                }
                // playCurrent covers the whole turn in one call, so the engine's Joker steps must
                // be finished before its position is read again.
                while (mEngine->getState() == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE ||
                       mEngine->getState() == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
                    const bool jb = mEngine->getState() == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE;
                    EXPECT_TRUE(send(jb ? "discard_jb" : "discard_jra").succeeded());
                }
                // Kept only for the failure text, since playCurrent changes sim in place.
                const SimPosition before = sim;
                sim.playCurrent(move);
                const SimPosition engine = PositionReader::full(*mEngine);
                EXPECT_TRUE(samePosition(sim, engine))
                    << "seed " << seed << " played " << played << "\nbefore\n"
                    << describe(before) << "simulated\n"
                    << describe(sim) << "engine\n"
                    << describe(engine);
                if (!samePosition(sim, engine)) return positions;
                EXPECT_EQ(sim.isComplete(), mEngine->getState() == TalvaneGameEngine::STATE_GAME_COMPLETE);
                ++positions;
            }
            EXPECT_EQ(mEngine->getState(), TalvaneGameEngine::STATE_GAME_COMPLETE) << "seed " << seed;
        }
        return positions;
    }
};

TEST_F(StrongSimAgreementTest, PlaysListsAndOutcomesMatchTheEngineUnderManyRuleSets) {
    // Rule sets that reach gaps from outs, tunnels of both kinds, Jokers taken back, two to eight seats.
    const RuleSet sets[] = {
        {4, 1, 0, 3, 0},  {4, 2, 2, 3, 0}, {4, 2, 1, 3, 1}, {2, 2, 2, 0, 1}, {3, 1, 1, 1, 0},
        {5, 2, 2, -1, 1}, {6, 2, 2, 0, 0}, {8, 2, 1, 1, 1}, {4, 0, 2, 0, 0}, {7, 1, 2, 2, 2},
    };
    int32_t positions = 0;
    int32_t seed = 1;
    for (const RuleSet& r : sets) {
        // Each set gets its own 40 seeds: 1 to 40, then 41 to 80, up to 361 to 400 for the tenth.
        positions += playAndCompare(r, seed, 40);
        seed += 40;
        if (HasFailure()) return;
    }
    // Guards against a run that passes because it compared little: 400 games must give more than
    // 12 turns each on average.
    EXPECT_GT(positions, 5000);
}

}  // namespace
}  // namespace talvane::test
