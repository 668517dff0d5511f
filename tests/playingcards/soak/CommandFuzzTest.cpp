// Command fuzzer: random command names and parameters of every JSON type, sent in every engine state.
// A command may succeed or be refused, but it must never crash, never throw out of a handler, never leave a
// command in progress, and a refused command must leave the engine and its stores exactly as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "EngineFixture.hpp"
#include "GameAudit.hpp"
#include "playingcards/setting/Setting.hpp"
#include "storage/SharedObject.hpp"

namespace talvane::test {
namespace {

using nlohmann::json;

// Names are drawn by index modulo the size of this list, so adding, removing or moving an entry
// changes which command a given seed picks and, through the state reached, the rest of that run.
const std::vector<std::string> COMMANDS = {
    "init",        "new",   "renew",   "discard7", "start", "discard", "d",       "discard_jb",
    "discard_jra", "gSkip", "end",     "save",     "load",  "cE",      "cS",      "cP",
    "gSc",         "gNPR",  "gpi",     "sDs",      "gcso",  "print",   "te",      "rte",
    "getR",        "setR",  "resetR",  "listR",    "getS",  "setS",    "resetS",  "listS",
    "getSc",       "setSc", "resetSc", "listSc",   "turn",  "error",   "message", "json"};

// Order matters here: the "setR" branch of PlaysAndQueriesFromTheHand draws from the first six
// entries, "nPass" to "csOrder1". A key inserted ahead of them changes which rules that test
// varies. text() draws from the whole list, so a key can also turn up as a command name, a
// parameter or an object key.
const std::vector<std::string> KEYS = {"nPass",        "tType",    "nJoker",    "JkReType", "start",
                                       "csOrder1",     "csOrder4", "playerNum", "gSpeed",   "nameType",
                                       "sortCardType", "tScore",   "cmdrNum",   "foo",      ""};

// Source of all random input of one run. Every choice goes through below(), which takes one word
// from mGen, so the seed settles the run and a failure can be repeated by running the same test
// again. An additional draw anywhere shifts all the choices after it.
class Fuzzer {
  public:
    explicit Fuzzer(uint32_t seed) : mGen(seed) {}

    // n must be at least 1, because the modulo divides by it; callers with a list that may be
    // empty check that first. The result lies in 0 to n - 1.
    int32_t below(int32_t n) { return static_cast<int32_t>(mGen() % static_cast<uint32_t>(n)); }
    // chance(15) holds for the draws 0 to 14 out of 0 to 99.
    bool chance(int32_t percent) { return below(100) < percent; }

    // The 54 draws cover a deck with two Jokers. Below 52, the remainder by 13 gives the number
    // and the quotient the suit: 19 becomes number 7 of suit 1. The draws 52 and 53 become numbers
    // 1 and 2 of suit 4, the Jokers.
    std::string cardString() {
        const int32_t i = below(54);
        return i < 52 ? Card::getCardString(i % 13 + 1, i / 13) : Card::getCardString(i - 51, 4);
    }

    // A mix of well-formed card lists, near misses and plain noise. Cases 0 to 12 are listed and
    // the draw 13 falls to the default. The result may hold invalid UTF-8 and zero bytes, so
    // whoever dumps it as JSON has to pass an error handler.
    std::string text() {
        switch (below(14)) {
            case 0:
                return cardString();
            case 1:
                return cardString() + " " + cardString();
            case 2:
                return cardString() + " " + cardString() + " " + cardString();
            case 3:
                // The card in the brackets may itself be a Joker, as in "J01(J02)", which no real
                // play contains.
                return "J0" + std::to_string(1 + below(2)) + "(" + cardString() + ")";
            case 4:
                return below(2) ? "pass" : "auto";
            case 5: {
                std::string s = cardString();
                // The cast to unsigned char is needed because std::tolower is undefined for
                // negative values other than EOF, and char may be signed.
                for (auto& ch : s)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                return s;
            }
            case 6:
                return cardString() + "  " + cardString();  // an empty card between two spaces
            case 7:
                // Broken byte sequences: bytes that UTF-8 does not use, a lead byte without its
                // follower, an encoded surrogate and a stray continuation byte. The fifth is a
                // valid spade sign followed by "07"; its literal is split because a hex escape
                // would otherwise swallow the digits.
                return std::vector<std::string>{"\xff\xfe", "\xc3", "\xed\xa0\x80", "S0\x80",
                                                "\xe2\x99\xa0"
                                                "07"}[below(5)];
            case 8:
                return KEYS[static_cast<size_t>(below(static_cast<int32_t>(KEYS.size())))];
            case 9:
                // Texts that number and flag parsers tend to disagree on: values just outside 32
                // bits, one beyond 64 bits, a sign or a space in front, hexadecimal, exponent form
                // and flags in either case.
                return std::vector<std::string>{"99999999999999999999",
                                                "-2147483649",
                                                "2147483648",
                                                "+5",
                                                " 3",
                                                "-0",
                                                "0x10",
                                                "1e3",
                                                "true",
                                                "false",
                                                "TRUE",
                                                ""}[below(12)];
            case 10: {
                std::string s;
                // Zero to 23 arbitrary bytes, zero bytes included.
                for (int32_t n = below(24); n > 0; --n)
                    s += static_cast<char>(below(256));
                return s;
            }
            case 11: {
                std::string s;
                // Between 200 and 999 cards in one string, so far more than a deck holds, with a
                // space left at the end.
                for (int32_t n = 200 + below(800); n > 0; --n)
                    s += cardString() + " ";
                return s;
            }
            case 12:
                // Numbers as text, from "-1" to "8".
                return std::to_string(below(10) - 1);
            default:
                return std::string(static_cast<size_t>(below(5)), ' ');
        }
    }

    // A random JSON value, nested through recursion. Once depth exceeds 2 the draw stops at 8,
    // which leaves out the filled arrays and objects in cases 9 and 10, so the recursion ends:
    // containers can sit at depths 0, 1 and 2, and what lies at depth 3 has no children.
    json value(int32_t depth = 0) {
        switch (below(depth > 2 ? 9 : 11)) {
            case 0:
            case 1:
            case 2:
                return text();
            case 3:
                return below(10) - 1;
            case 4:
                // Each number is wrapped in json() so that it keeps its own kind: signed, unsigned
                // or floating point. NaN and infinity exist only in memory here; the JSON library
                // writes both as null when dumping.
                return std::vector<json>{json(std::numeric_limits<int64_t>::max()),
                                         json(std::numeric_limits<int64_t>::min()),
                                         json(std::numeric_limits<uint64_t>::max()),
                                         json(2147483648LL),
                                         json(-2147483649LL),
                                         json(1e308),
                                         json(-1e308),
                                         json(0.5),
                                         json(-0.0),
                                         json(std::nan("")),
                                         json(INFINITY)}[static_cast<size_t>(below(11))];
            case 5:
                return below(2) == 1;
            case 6:
                return nullptr;
            case 7:
                return json::object();
            case 8:
                return json::array();
            case 9: {
                // Starting from an explicit array keeps an empty result an array; a
                // default-constructed json would be null.
                json a = json::array();
                for (int32_t n = below(4); n > 0; --n)
                    a.push_back(value(depth + 1));
                return a;
            }
            default: {
                json o = json::object();
                // Up to two entries. Two equal keys leave one entry, and the key can be any text,
                // broken UTF-8 included.
                for (int32_t n = below(3); n > 0; --n)
                    o[text()] = value(depth + 1);
                return o;
            }
        }
    }

    // The parameter field of a command. In 5 of 100 draws it is a bare value, which may still
    // happen to be an array; after that a 1 in 100 chance gives a list of 5000 entries, and the
    // rest are lists of zero to four random values.
    json params() {
        if (chance(5)) return value();  // not a list at all
        json a = json::array();
        if (chance(1)) {
            for (int32_t n = 0; n < 5000; ++n)
                a.push_back(below(2) ? json(cardString()) : json(n));
            return a;
        }
        for (int32_t n = below(5); n > 0; --n)
            a.push_back(value());
        return a;
    }

    // Mostly real command names, because an unknown name exercises little beyond the lookup. The
    // other 15 in 100 are arbitrary text, some with the first letter raised to test case handling;
    // the empty check protects the write to s[0].
    std::string name() {
        if (chance(85)) return COMMANDS[static_cast<size_t>(below(static_cast<int32_t>(COMMANDS.size())))];
        std::string s = text();
        if (chance(30) && !s.empty())
            s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        return s;
    }

  private:
    std::mt19937 mGen;
};

// Each test supplies a function that makes one command. fuzz() puts a fresh engine into a random
// state, then passes the commands to fuzzOne(), which compares snapshots around a refusal and
// audits the cards after every command. The checks are fatal assertions in void helpers, so each
// caller has to pass a failure on.
class CommandFuzzTest : public EngineTest {
  protected:
    // Everything a refused command must leave alone: the engine's fields, seats, table, Joker lists, the
    // deck's behave cards, the current playable lists, and the four stores; one compact text.
    std::string snapshot() {
        const CardManager& cm = *mEngine->getCardManager();
        const PlayerManager& pm = *mEngine->getPlayerManager();
        std::string s = mEngine->getState() + "|" + std::to_string(mEngine->getSeed()) + "|" +
                        std::to_string(mEngine->getGameCompleteNum()) + "|";
        // Three characters for each card keep the text short, since two snapshots can be taken for
        // one command. The bar closing each list matters: without it, a card moved from the end of
        // one hand to the start of the next could leave the text unchanged.
        auto cards = [&s](const CardList& list) {
            for (const Card* c : list) {
                s += static_cast<char>(c->deckIndex() + 1);
                s += static_cast<char>(c->getJokerBehaveNumber());
                s += static_cast<char>(c->getJokerBehaveSuit() + 1);
            }
            s += '|';
        };
        for (const auto& p : pm.getPlayers()) {
            s += std::to_string(p->getId()) + "," + std::to_string(p->getType()) + "," + p->getName() + "," +
                 p->getRank() + "," + (p->isComplete() ? "1," : "0,") + std::to_string(p->getPassCounter()) +
                 ",";
            for (const auto& r : p->getKinshiAgaris())
                s += r + ",";
            cards(p->getCards());
        }
        s += std::to_string(pm.getCurrentIdx()) + "," + std::to_string(pm.getTurnType()) + "," +
             std::to_string(pm.getPlayerCompleteCount()) + "," + std::to_string(cm.getJokerNum()) + ",";
        for (int32_t id : pm.getNextPlayersRankIds())
            s += std::to_string(id) + ",";
        for (int32_t id : pm.getAskJokerPlayerIds())
            s += std::to_string(id) + ",";
        for (size_t i = 0; i < 4; ++i) {
            s += std::to_string(cm.getDiscardedCardsBitTbls()[i]) + "," +
                 std::to_string(cm.getTunnelLefts()[i]) + "," + std::to_string(cm.getTunnelRights()[i]) + ",";
        }
        cards(pm.getAskJokerCards());
        cards(cm.getTempJokerCards());
        cards(cm.getUsedJokerCards());
        CardManager& mutableCm = *mEngine->getCardManager();
        cards(mutableCm.getStockCards());
        cards(cm.getAllCards());
        for (size_t k = 0; k < 3; ++k) {
            for (const auto& g : cm.getDiscardableCardsLists().slot(k))
                cards(g.toList());
            s += '/';
        }
        s += Rule::i().printList() + Setting::i().printList() + Score::i().printList();
        // The store may hold text that is not valid UTF-8, on which a plain dump() throws; the
        // replace handler writes a substitute character instead.
        s += SharedObject::getLocal("Save")->data().dump(-1, ' ', false, json::error_handler_t::replace);
        return s;
    }

    // The step the automatic play would take now, or nothing outside a game.
    std::optional<JsonCmd> autoStep() {
        const std::string& s = mEngine->getState();
        if (s == "wait_discard") return JsonCmd::create("discard");
        if (s == "wait_discard_jb") return JsonCmd::create("discard_jb");
        if (s == "wait_discard_jra") return JsonCmd::create("discard_jra");
        return std::nullopt;
    }

    // Brings a fresh engine to one of the states, with random rules.
    void enterRandomState(Fuzzer& f) {
        // The draws give 0 to 2 for the first three rules, -1 to 4 for the pass number and 2 to 8
        // seats.
        Rule::i().set(Rule::JOKER_NUM, f.below(3));
        Rule::i().set(Rule::TUNNEL_TYPE, f.below(3));
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, f.below(3));
        Rule::i().set(Rule::PASS_NUM, f.below(6) - 1);
        Setting::i().set(Setting::PLAYER_NUM, 2 + f.below(7));
        mEngine = makeEngine();
        // Depth 0 sends nothing, 1 to 3 stop partway through the opening commands, and 4 stops
        // right after "start". From 5 upward up to 119 automatic steps follow, and 7 adds a
        // "gSkip" or "end" on top.
        const int32_t depth = f.below(8);
        const std::vector<std::string> flow = {"init", "new", "discard7", "start"};
        for (int32_t i = 0; i < depth && i < 4; ++i) {
            JsonCmd c = JsonCmd::create(flow[static_cast<size_t>(i)], std::to_string(1 + f.below(100000)));
            // Only "new" keeps its number, the seed of the deal. The number is drawn for the other
            // commands too and then discarded.
            if (flow[static_cast<size_t>(i)] != "new") c.params = json::array();
            mEngine->recvCmd(c);
            ASSERT_TRUE(c.succeeded()) << flow[static_cast<size_t>(i)];
        }
        for (int32_t n = depth > 4 ? f.below(120) : 0; n > 0; --n) {
            auto step = autoStep();
            // A game that ends early has no further step, so the loop stops there.
            if (!step) break;
            mEngine->recvCmd(*step);
            ASSERT_TRUE(step->succeeded());
        }
        if (depth == 7) {
            // The result is not asserted, because the steps before may already have finished the
            // game, and a refusal is acceptable then.
            JsonCmd c = JsonCmd::create(f.below(2) ? "gSkip" : "end");
            mEngine->recvCmd(c);
        }
    }

    // Sends one command and checks what it left behind. The engine writes result, state and
    // messages into c itself. The description is built before sending so that it names the state
    // the command met, and it is cut to 400 characters because a parameter list can be very long.
    void fuzzOne(JsonCmd& c) {
        const std::string description = c.cmd + " " +
                                        c.params.dump(-1, ' ', true, json::error_handler_t::replace) +
                                        " in " + mEngine->getState();
        SCOPED_TRACE(description.substr(0, 400));
        const std::string before = snapshot();
        mEngine->recvCmd(c);
        ASSERT_TRUE(c.result.has_value()) << "no result";
        ASSERT_TRUE(c.engineState.has_value()) << "no state";
        ASSERT_EQ(*c.engineState, mEngine->getState());
        // rfind with position 0 matches at the start of the message only, so the words may appear
        // later in a text without failing the test.
        for (const auto& m : c.messages)
            ASSERT_EQ(m.rfind("internal error", 0), std::string::npos) << m;
        // "load" is exempt because a refused one runs the init handler, which can move the engine
        // on; RefusedLoadRunsTheInitHandlerOnly covers that case.
        if (!*c.result && c.cmd != "load") {
            // Compared inside ASSERT_TRUE rather than ASSERT_EQ so that a failure does not print
            // two long snapshots full of control characters.
            ASSERT_TRUE(snapshot() == before) << "a refused command changed the engine";
        }
        // Without this the list audit further down would measure lists built under the old tunnel
        // rule against the rule as reset.
        if (c.cmd == "resetR" && mEngine->getState() == "wait_discard") {
            // Only "setR" rebuilds the lists at once; a reset takes effect at the next turn.
            JsonCmd rte = JsonCmd::create("rte");
            mEngine->recvCmd(rte);
        }
        // A harmless query straight afterwards shows that the command before it has been closed,
        // whether it succeeded or not.
        JsonCmd probe = JsonCmd::create("gcso");
        mEngine->recvCmd(probe);
        ASSERT_TRUE(probe.succeeded()) << "the next command was not accepted";
        if (GameAudit::isDealtState(mEngine->getState()) && mEngine->getState() != "wait_discard7") {
            ASSERT_EQ(GameAudit::cards(*mEngine), "");
            ASSERT_EQ(GameAudit::shape(*mEngine, Rule::PASS_NUM_UNLIMITED, -1), "");
            if (mEngine->getState() == "wait_discard") {
                ASSERT_EQ(GameAudit::lists(*mEngine, Rule::i().get(Rule::TUNNEL_TYPE)), "");
            }
        }
    }

    // One generator serves all episodes, so an episode depends on the draws of those before it and
    // cannot be repeated alone. ASSERT_NO_FATAL_FAILURE is needed because a failed ASSERT inside a
    // helper returns from that helper only, and the loop would go on with a broken engine.
    void fuzz(uint32_t seed, int32_t episodes, int32_t commandsEach,
              const std::function<JsonCmd(Fuzzer&)>& make) {
        Fuzzer f(seed);
        for (int32_t e = 0; e < episodes; ++e) {
            SCOPED_TRACE("episode " + std::to_string(e));
            ASSERT_NO_FATAL_FAILURE(enterRandomState(f));
            for (int32_t i = 0; i < commandsEach; ++i) {
                // The command is made just before it is sent, so a generator that looks at the
                // engine sees the current hand and questions.
                JsonCmd c = make(f);
                ASSERT_NO_FATAL_FAILURE(fuzzOne(c));
                // Now and then the game moves on, so the commands meet every state of a game.
                if (f.chance(15)) {
                    // Before a deal and after the end there is no step, and the engine stays where
                    // it is.
                    if (auto step = autoStep()) {
                        mEngine->recvCmd(*step);
                        ASSERT_TRUE(step->succeeded()) << GameAudit::join(step->messages);
                    }
                }
            }
        }
    }
};

// 120 episodes of 50 commands give 6000 commands. Name, parameters and flag are drawn in separate
// statements, which fixes their order.
TEST_F(CommandFuzzTest, RandomNamesAndParametersOfEveryType) {
    fuzz(11, 120, 50, [](Fuzzer& f) {
        JsonCmd c;
        c.cmd = f.name();
        c.params = f.params();
        c.immediate = f.chance(10);
        return c;
    });
}

// Plays built from the current seat's own cards, near misses included, so the play and query paths that
// accept input are exercised as well as the refusals.
TEST_F(CommandFuzzTest, PlaysAndQueriesFromTheHand) {
    // The lambda captures this and reads mEngine on each call, because every episode replaces the
    // engine.
    fuzz(23, 120, 50, [this](Fuzzer& f) {
        static const std::vector<std::string> names = {
            "discard", "d", "cE", "cS", "gSc", "sDs", "discard_jra", "discard_jb", "gNPR", "gpi", "setR"};
        JsonCmd c;
        c.cmd = names[static_cast<size_t>(f.below(static_cast<int32_t>(names.size())))];
        std::vector<std::string> hand;
        // Before the seats exist there is no current player; the hand then stays empty and the
        // seat id below falls back to 0.
        if (const Player* cur = mEngine->getPlayerManager()->getCurrentPlayer())
            hand = Card::getCardStringArray(cur->getCards());
        // One pick in ten, and every pick for an empty hand, comes from the whole deck. Testing
        // for the empty hand first also keeps below() from being called with 0.
        auto pick = [&] {
            return hand.empty() || f.chance(10)
                       ? f.cardString()
                       : hand[static_cast<size_t>(f.below(static_cast<int32_t>(hand.size())))];
        };
        // One to three cards separated by single spaces. The picks are independent, so the same
        // card can appear twice.
        std::string sel;
        for (int32_t n = 1 + f.below(3); n > 0; --n)
            sel += (sel.empty() ? "" : " ") + pick();
        const int32_t id = mEngine->getPlayerManager()->getCurrentPlayer()
                               ? mEngine->getPlayerManager()->getCurrentPlayer()->getId()
                               : 0;
        // Mostly the right seat with cards from its hand, so that many plays get past the first
        // checks; 15 in 100 carry a random value in place of the seat, and 10 in 100 pass.
        if (c.cmd == "discard" || c.cmd == "d") {
            c.params =
                json::array({f.chance(85) ? json(id) : f.value(), f.chance(10) ? json("pass") : json(sel)});
        } else if (c.cmd == "discard_jra") {
            // With a question open, most answers name the first seat and the first card asked
            // about. The empty checks come first because front() on an empty list is undefined.
            const auto& ask = mEngine->getPlayerManager()->getAskJokerCards();
            const auto& ids = mEngine->getPlayerManager()->getAskJokerPlayerIds();
            c.params =
                json::array({ids.empty() || f.chance(20) ? f.value() : json(std::to_string(ids.front())),
                             ask.empty() || f.chance(20) ? f.value() : json(ask.front()->print()),
                             f.chance(50) ? json("true") : f.value()});
        } else if (c.cmd == "setR") {
            // Values run from -2 to 5 for one of the first six entries of KEYS.
            c.params = json::array({KEYS[static_cast<size_t>(f.below(6))], f.below(8) - 2});
        } else if (f.chance(80)) {
            // The remaining commands usually get one card, and half of those also a selection of
            // up to three as second parameter.
            c.params = json::array({pick()});
            if (f.chance(50)) c.params.push_back(sel);
        } else {
            c.params = f.params();
        }
        return c;
    });
}

TEST_F(CommandFuzzTest, RefusedLoadRunsTheInitHandlerOnly) {
    // A refused "load" is the one refusal that may change the state: it answers as "init" would.
    SharedObject::getLocal("Save")->data()["save1"] = "not a game";
    // The text under "save1" is no game record, so both loads below have to fail.
    ASSERT_TRUE(SharedObject::getLocal("Save")->flush());
    JsonCmd first = send("load");
    EXPECT_FALSE(first.succeeded());
    EXPECT_EQ(mEngine->getState(), "wait_new");
    ASSERT_TRUE(send("new", {"5"}).succeeded());
    ASSERT_TRUE(send("discard7").succeeded());
    ASSERT_TRUE(send("start").succeeded());
    // Taken in the middle of a game so that the second refusal can be shown to leave the seats
    // alone. The first started from a fresh engine, where the init handler was allowed to run and
    // led to "wait_new".
    const json before = mEngine->getPlayerManager()->save();
    JsonCmd again = send("load");
    EXPECT_FALSE(again.succeeded());
    EXPECT_EQ(mEngine->getState(), "wait_discard");
    EXPECT_EQ(mEngine->getPlayerManager()->save(), before);
    // The message shows which handler answered: the init handler refused because the engine was
    // past its starting state.
    EXPECT_NE(std::find(again.messages.begin(), again.messages.end(),
                        "command error. state:wait_discard enable state:wait_init"),
              again.messages.end());
}

}  // namespace
}  // namespace talvane::test
