// Damaged saved games: every field missing or of the wrong type, unknown card strings, cards in two places,
// wrong seat counts, huge lists, truncated store text and random mutations. "load" must answer false and
// leave a usable engine, or load a consistent game that "gSkip" plays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "EngineFixture.hpp"
#include "GameAudit.hpp"
#include "storage/SharedObject.hpp"
#include "storage/StorageDatabase.hpp"

namespace talvane::test {
namespace {

using nlohmann::json;

// Tests take a good record from recordIn(), damage a copy and hand it to storeAndLoad(). The
// verdict has two valid outcomes, and loadAndCheck() plays a game to the end in either case, so a
// test need only add whether its damage had to be refused, had to load, or may do either.
class DamagedSaveTest : public EngineTest {
  protected:
    // Plays seeded games until the engine stands in the wanted state, then answers its saved record.
    json recordIn(const std::string& wanted, int32_t jokers = 2, int32_t jkReType = 1) {
        // The engine has to be fresh, because "init" is expected to succeed; a test that calls
        // this twice makes a new engine in between. The rules are set first so that the games are
        // dealt under them.
        Rule::i().set(Rule::JOKER_NUM, jokers);
        Rule::i().set(Rule::JOKER_RECEIVE_TYPE, jkReType);
        EXPECT_TRUE(send("init").succeeded());
        // Not every deal leads to every state, so further seeds are tried, up to 199, until a game
        // stops where it is wanted. The two early breaks catch the states that exist only before
        // play begins.
        for (int32_t seed = 1; seed < 200; ++seed) {
            send("new", {std::to_string(seed)});
            if (wanted == "wait_discard7") break;
            send("discard7");
            if (wanted == "start") break;
            send("start");
            for (int32_t n = 0; mEngine->getState() != wanted && mEngine->getState() != "game_complete";
                 ++n) {
                if (wanted == "wait_discard" && n == 12) break;
                const std::string& s = mEngine->getState();
                // Each waiting state has its own command, and sending it without parameters lets
                // the automatic play choose.
                send(s == "wait_discard" ? "discard" : s == "wait_discard_jb" ? "discard_jb" : "discard_jra");
            }
            if (mEngine->getState() == wanted) break;
        }
        // EXPECT rather than ASSERT, since a fatal assertion is allowed only in functions
        // returning void. The record is returned by value, so damaging it does not touch the
        // store.
        EXPECT_EQ(mEngine->getState(), wanted);
        EXPECT_TRUE(send("save").succeeded());
        return SharedObject::getLocal("Save")->data()["save1"];
    }

    // Replaces the whole store, so nothing from an earlier case remains next to the record. The
    // record may be any JSON value.
    static void store(const json& record) {
        auto save = SharedObject::getLocal("Save");
        save->data() = json::object();
        save->data()["save1"] = record;
        ASSERT_TRUE(save->flush());
    }

    // Loads the stored record into a fresh engine and checks the outcome; answers whether it loaded.
    bool loadAndCheck(const std::string& what) {
        // A new engine is used so that no field missing from the record can be filled by what an
        // earlier game left in the engine.
        SCOPED_TRACE(what);
        mEngine = makeEngine();
        EXPECT_TRUE(send("init").succeeded());
        JsonCmd load = send("load");
        EXPECT_TRUE(load.result.has_value());
        for (const auto& m : load.messages)
            EXPECT_EQ(m.rfind("internal error", 0), std::string::npos) << m;
        // A refusal is checked as strictly as a success: a half-applied record would show up when
        // the new game is dealt, played and audited.
        if (!load.succeeded()) {
            // Refused: the engine still starts and finishes a new game.
            JsonCmd fresh = send("new", {"77"});
            EXPECT_TRUE(fresh.succeeded()) << GameAudit::join(fresh.messages);
            send("discard7");
            send("start");
            EXPECT_TRUE(send("gSkip").succeeded());
            EXPECT_EQ(GameAudit::finished(*mEngine), "");
            return false;
        }
        // Copied rather than bound by reference, because the commands below move the engine on
        // while the failure message still has to name the state that was loaded.
        const std::string state = mEngine->getState();
        if (GameAudit::isDealtState(state)) {
            EXPECT_EQ(GameAudit::cards(*mEngine), "") << "loaded state " << state;
            EXPECT_EQ(GameAudit::shape(*mEngine, Rule::PASS_NUM_UNLIMITED, -1), "")
                << "loaded state " << state;
        }
        // Records saved before play still need the rest of the opening commands, after which they
        // go through the same checks as a game under way.
        if (state == "wait_discard7") {
            EXPECT_TRUE(send("discard7").succeeded());
            EXPECT_TRUE(send("start").succeeded());
        } else if (state == "start") {
            EXPECT_TRUE(send("start").succeeded());
        }
        if (mEngine->getState() == "wait_discard") {
            EXPECT_EQ(GameAudit::lists(*mEngine, Rule::i().get(Rule::TUNNEL_TYPE)), "");
        }
        // A record of a finished game matches none of these states and needs no further play.
        const std::string& s = mEngine->getState();
        if (s == "wait_discard" || s == "wait_discard_jb" || s == "wait_discard_jra") {
            JsonCmd skip = send("gSkip");
            EXPECT_TRUE(skip.succeeded()) << "a loaded game that cannot be played to its end, from " << state
                                          << ": " << GameAudit::join(skip.messages).substr(0, 300);
            if (skip.succeeded()) {
                EXPECT_EQ(GameAudit::cards(*mEngine), "");
                EXPECT_EQ(GameAudit::finished(*mEngine), "");
            }
        }
        // Says only that the record was accepted. A check above may have failed all the same,
        // which is why the long loops look at HasFailure() as well.
        return true;
    }

    bool storeAndLoad(const json& record, const std::string& what) {
        store(record);
        return loadAndCheck(what);
    }

    // JSON pointers to every value of the record; of each list only the first and the last entry.
    static void paths(const json& j, const std::string& at, std::vector<std::string>& out) {
        // The root has an empty pointer and is left out, because erase() needs a parent to remove
        // a value from.
        if (!at.empty()) out.push_back(at);
        if (j.is_object()) {
            // Keys are joined as they are, which a JSON pointer permits for keys without a slash
            // or a tilde.
            for (auto it = j.begin(); it != j.end(); ++it)
                paths(*it, at + "/" + it.key(), out);
        } else if (j.is_array() && !j.empty()) {
            paths(j.front(), at + "/0", out);
            // A hand of 13 cards adds "/0" and "/12"; a list of one adds just "/0", so it is not
            // visited twice. This keeps the number of loads manageable.
            if (j.size() > 1) paths(j.back(), at + "/" + std::to_string(j.size() - 1), out);
        }
    }

    // The pointer has to name an existing value below the root. A list is erased by number, since
    // its last pointer part is an index, and the entries behind it move down by one.
    static void erase(json& record, const std::string& pointer) {
        json::json_pointer p(pointer);
        json& parent = record[p.parent_pointer()];
        if (parent.is_object())
            parent.erase(p.back());
        else
            parent.erase(static_cast<size_t>(std::stoul(p.back())));
    }

    // The index is the position in the list, not the seat's mId. It returns a reference so that
    // the damages write into the record. Indexing past the end of a non-const list would fill it
    // with nulls instead of failing.
    static json& seat(json& record, size_t i) { return record["mPlayerManager"]["mPlayers"][i]; }
};

// Each path is loaded 11 times: once without the value and once for each of the ten replacements.
// Most outcomes cannot be fixed in advance, as a replacement may suit the field or even equal the
// old value, so loadAndCheck() does the judging.
TEST_F(DamagedSaveTest, EveryFieldMissingOrOfTheWrongType) {
    const json good = recordIn("wait_discard_jra");
    std::vector<std::string> all;
    paths(good, "", all);
    // Besides the wrong types there are values of the right type that should not fit: -1, numbers
    // beyond 32 bits, and "S05", a proper card string that duplicates a card wherever it replaces
    // another.
    const std::vector<json> wrong = {nullptr,
                                     "x",
                                     1.5,
                                     -1,
                                     true,
                                     json::array(),
                                     json::object(),
                                     1e300,
                                     std::numeric_limits<int64_t>::max(),
                                     "S05"};
    int32_t loaded = 0;
    for (const std::string& p : all) {
        json missing = good;
        erase(missing, p);
        loaded += storeAndLoad(missing, "without " + p);
        for (const json& w : wrong) {
            // Copied afresh for each change, so a failure comes from one damage alone. If the path
            // names a list or an object, everything below it is replaced too.
            json typed = good;
            typed[json::json_pointer(p)] = w;
            loaded += storeAndLoad(typed, p + " = " + w.dump());
        }
        if (HasFailure()) break;
    }
    // A loader that refused everything would pass all the checks above; this count rules that out.
    EXPECT_GT(loaded, 0) << "no harmless change was accepted";
}

TEST_F(DamagedSaveTest, GarbledRecordsAreRefused) {
    // Here the record itself is of the wrong kind or has no content, whereas the field test
    // damages values inside a proper one.
    for (const json& r : {json(nullptr), json("save1"), json(42), json::array({1, 2}), json::object()}) {
        store(r);
        EXPECT_FALSE(loadAndCheck(r.dump()));
    }
    // store() writes "save1" in every case, so a store without that key has to be set up by hand.
    auto save = SharedObject::getLocal("Save");
    save->data() = json::object();
    ASSERT_TRUE(save->flush());
    EXPECT_FALSE(loadAndCheck("no saved game"));
}

// Damages that no consistent game has: each must be refused.
TEST_F(DamagedSaveTest, InconsistentCardsAndSeatsAreRefused) {
    const json good = recordIn("wait_discard");
    // If the undamaged record did not load, the refusals below would prove nothing about the
    // damages.
    ASSERT_TRUE(storeAndLoad(good, "the undamaged record"));
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
    };
    const std::vector<Case> cases = {
        {"a card in two hands", [](json& r) { seat(r, 2)["mCards"].push_back(seat(r, 1)["mCards"][0]); }},
        {"a card missing", [](json& r) { seat(r, 1)["mCards"].erase(0); }},
        {"a card in a hand and on the table", [](json& r) { seat(r, 1)["mCards"].push_back("S07"); }},
        {"an unknown card string", [](json& r) { seat(r, 1)["mCards"][0] = "X05"; }},
        {"number 14", [](json& r) { seat(r, 1)["mCards"][0] = "S14"; }},
        {"number 0", [](json& r) { seat(r, 1)["mCards"][0] = "S00"; }},
        {"a third Joker", [](json& r) { seat(r, 1)["mCards"].push_back("J03"); }},
        {"a pass in a hand", [](json& r) { seat(r, 1)["mCards"][0] = "pass"; }},
        {"an empty card string", [](json& r) { seat(r, 1)["mCards"][0] = ""; }},
        {"invalid UTF-8 as a card", [](json& r) { seat(r, 1)["mCards"][0] = "\xff\xfe\xfd"; }},
        {"a Joker in a hand with a behave card",
         [](json& r) {
             // Which hands hold the Jokers depends on the deal, so all four are searched and "J01"
             // becomes "J01(S13)". A hand's Joker stands for no card until it is played.
             for (size_t i = 0; i < 4; ++i) {
                 for (auto& c : seat(r, i)["mCards"]) {
                     if (c.get<std::string>().rfind("J0", 0) == 0) c = c.get<std::string>() + "(S13)";
                 }
             }
             // The used list gets the same entry, so the record is damaged even if no hand holds a
             // Joker.
             r["mCardManager"]["mUsedJokerCards"].push_back("J01(S13)");
         }},
        {"no seats", [](json& r) { r["mPlayerManager"]["mPlayers"] = json::array(); }},
        {"one seat", [](json& r) { r["mPlayerManager"]["mPlayers"].erase(1); }},
        {"nine seats",
         [](json& r) {
             // Ids 4 to 8 add five seats to the four. Their hands are emptied so that the copied
             // seat does not duplicate any card.
             for (int32_t id = 4; id < 9; ++id) {
                 json s = seat(r, 3);
                 s["mId"] = id;
                 s["mCards"] = json::array();
                 r["mPlayerManager"]["mPlayers"].push_back(s);
             }
         }},
        {"two seats with one id", [](json& r) { seat(r, 2)["mId"] = 1; }},
        {"a seat id of 8", [](json& r) { seat(r, 3)["mId"] = 8; }},
        {"finishing order shorter than the seats",
         [](json& r) { r["mPlayerManager"]["mNextPlayerRank"]["mPlayersIds"].erase(0); }},
        {"a place for an unknown seat",
         [](json& r) { r["mPlayerManager"]["mNextPlayerRank"]["mPlayersIds"][0] = 6; }},
        {"current seat out of range", [](json& r) { r["mPlayerManager"]["mCurrentIdx"] = 4; }},
        {"negative current seat", [](json& r) { r["mPlayerManager"]["mCurrentIdx"] = -1; }},
        {"finished count that fits no seat",
         [](json& r) { r["mPlayerManager"]["mPlayerCompleteCount"] = 3; }},
        {"table bits beyond the king",
         [](json& r) { r["mCardManager"]["mDiscardedCardsBitTbls"][0] = 1 << 14; }},
        {"five bit tables", [](json& r) { r["mCardManager"]["mDiscardedCardsBitTbls"].push_back(0); }},
        {"a tunnel value of 3", [](json& r) { r["mCardManager"]["mTunnelLefts"][0] = 3; }},
        {"an unknown state", [](json& r) { r["mState"] = "discarding"; }},
        {"a Joker count of 3", [](json& r) { r["mCardManager"]["mJokerNum"] = 3; }},
        {"a question without a seat",
         [](json& r) { r["mPlayerManager"]["mAskJokerCards"].push_back("J01(S13)"); }},
        {"a huge hand",
         [](json& r) {
             // The size is part of the test: the loader has to answer for a list of 100000 entries
             // too.
             for (int32_t i = 0; i < 100000; ++i)
                 seat(r, 1)["mCards"].push_back("S05");
         }},
        {"a huge question list",
         [](json& r) {
             for (int32_t i = 0; i < 100000; ++i)
                 r["mPlayerManager"]["mAskJokerPlayerIds"].push_back(1);
         }},
        {"a name of a megabyte", [](json& r) { seat(r, 1)["mName"] = std::string(1 << 20, 'a'); }},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the damages from adding up, so the refusal belongs to the
        // named one.
        json r = good;
        c.damage(r);
        EXPECT_FALSE(storeAndLoad(r, c.name)) << c.name << " was accepted";
    }
}

// A tunnel value whose run is not on the table opens plays from the far end of the suit; a forbidden-finish
// line on a seat still playing turns its later normal finish into a forbidden one.
TEST_F(DamagedSaveTest, TunnelsAndForbiddenFinishesMustFitTheTable) {
    const json good = recordIn("wait_discard");
    json r = good;
    // Entry 1 is the suit of clubs. The case relies on the recorded game not having ace to 7 of
    // clubs on the table.
    r["mCardManager"]["mTunnelLefts"][1] = 2;
    EXPECT_FALSE(storeAndLoad(r, "a tunnel without its run"))
        << "a left tunnel without clubs ace to 7 was loaded";
    // Starts from the good record again, otherwise the tunnel damage would still be there and
    // cause the refusal.
    r = good;
    seat(r, 1)["mKinshiAgaris"].push_back("パス回数オーバー");
    EXPECT_FALSE(storeAndLoad(r, "a forbidden finish on a seat still playing")) << "was loaded";
}

// Changes a game can survive: each must load and play to its end.
TEST_F(DamagedSaveTest, UnusualButConsistentRecordsPlayToTheEnd) {
    const json good = recordIn("wait_discard");
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"reversed turn order", [](json& r) { r["mPlayerManager"]["mTurnType"] = -1; }},
        {"the updating rank mode",
         [](json& r) { r["mPlayerManager"]["mNextPlayerRank"]["mRankMode"] = "rankMode du"; }},
        {"lower-case card strings",
         [](json& r) {
             // "S05" becomes "s05", and a Joker's letter is lowered in the same way; the digits
             // stay.
             for (auto& c : seat(r, 1)["mCards"]) {
                 std::string s = c;
                 s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
                 c = s;
             }
         }},
        {"no human seat", [](json& r) { seat(r, 0)["mType"] = 2; }},
        {"an unknown seat type", [](json& r) { seat(r, 2)["mType"] = 99; }},
        {"names in invalid UTF-8", [](json& r) { seat(r, 1)["mName"] = "\xff\xfe"; }},
    };
    for (const auto& [name, damage] : cases) {
        json r = good;
        damage(r);
        // loadAndCheck() has already played the game through. This line adds that the record
        // itself was accepted, since the refused branch finishes a new game instead.
        EXPECT_TRUE(storeAndLoad(r, name)) << name << " was refused";
    }
}

// Six states with three receive types give 18 records. The engine is renewed before each one
// because recordIn() expects "init" to succeed.
TEST_F(DamagedSaveTest, SavedInEveryStateLoadsAndPlaysToTheEnd) {
    for (const char* state :
         {"wait_discard7", "start", "wait_discard", "wait_discard_jb", "wait_discard_jra", "game_complete"}) {
        for (int32_t jk = 0; jk <= 2; ++jk) {
            SCOPED_TRACE(std::string(state) + " JkReType " + std::to_string(jk));
            mEngine = makeEngine();
            const json r = recordIn(state, 2, jk);
            EXPECT_TRUE(storeAndLoad(r, state));
            // The state alone would not show that the record loaded, as a refusal also ends with a
            // game skipped to its end; the line above settles that.
            EXPECT_EQ(mEngine->getState(), "game_complete");
        }
    }
}

// A card that lies in the stock (or the unused list) of a game under way is in no hand and not on the table,
// so nobody can ever play it.
TEST_F(DamagedSaveTest, CardOutsideEveryHandDuringAGameIsRefused) {
    json jb = recordIn("wait_discard_jb");
    const std::string waiting = jb["mCardManager"]["mTempJokerCards"][0];
    // A waiting Joker is written with the card it stands for, so "J01(S13)" gives "S13": three
    // characters from position 4, just after the bracket.
    const std::string behave = waiting.substr(4, 3);
    for (const char* list : {"mStockCards", "mUsedCards"}) {
        json r = jb;
        for (auto& s : r["mPlayerManager"]["mPlayers"]) {
            auto& cards = s["mCards"];
            for (size_t i = 0; i < cards.size(); ++i) {
                // Erasing moves the next card into place i, and the loop then passes over it.
                // Nothing is missed, because a card lies in one hand at most.
                if (cards[i] == behave) cards.erase(i);
            }
        }
        // The card is moved, not removed, so the record still holds a full deck. A loader that
        // merely counted cards would accept it; it has to see that the card lies where no seat can
        // play it.
        r["mCardManager"][list].push_back(behave);
        EXPECT_FALSE(storeAndLoad(r, std::string(behave) + " in " + list))
            << "a game whose waiting Joker " << waiting << " stands for a card in " << list << " was loaded";
    }
}

// Counters at the edge of their type must not overflow once the game goes on.
TEST_F(DamagedSaveTest, CountersThatWouldOverflowAreRefused) {
    // Without a pass limit, a high count does not already break the pass rule, so the size of the
    // number is what is tested.
    Rule::i().set(Rule::PASS_NUM, Rule::PASS_NUM_UNLIMITED);
    json r = recordIn("wait_discard");
    for (auto& s : r["mPlayerManager"]["mPlayers"])
        s["mPassCounter"] = std::numeric_limits<int32_t>::max();
    // Loaded by hand instead of through loadAndCheck(), which would play on and could push the
    // counter past its limit. The test looks at the values right after loading, and both a refusal
    // and a reduced count satisfy it.
    store(r);
    mEngine = makeEngine();
    send("init");
    if (send("load").succeeded()) {
        for (const auto& p : mEngine->getPlayerManager()->getPlayers()) {
            EXPECT_LT(p->getPassCounter(), 100000)
                << "a pass count of 2147483647 was loaded; the next pass overflows";
            if (HasFailure()) break;
        }
    }
    // recordIn() sends "init" again and so needs a new engine; the one made after storing is for
    // the load itself.
    mEngine = makeEngine();
    r = recordIn("wait_discard");
    r["mGameCompleteNum"] = std::numeric_limits<int32_t>::max();
    store(r);
    mEngine = makeEngine();
    send("init");
    if (send("load").succeeded()) {
        // Any lower value passes, since it leaves room for the one game that is still to be
        // completed.
        EXPECT_LT(mEngine->getGameCompleteNum(), std::numeric_limits<int32_t>::max())
            << "a completed-game count of 2147483647 was loaded; the end of the game overflows it";
    }
}

TEST_F(DamagedSaveTest, RandomMutationsAreRefusedOrPlayable) {
    // Three starting points, so the mutations also reach records with a Joker waiting or a
    // question open.
    std::vector<json> goods = {recordIn("wait_discard")};
    mEngine = makeEngine();
    goods.push_back(recordIn("wait_discard_jb"));
    mEngine = makeEngine();
    goods.push_back(recordIn("wait_discard_jra"));
    // The fixed seed makes the rounds repeatable, and the round number in the trace points to the
    // failing one.
    std::mt19937 gen(5);
    auto below = [&gen](size_t n) { return static_cast<size_t>(gen() % n); };
    std::vector<std::string> cards;
    for (int32_t i = 0; i < 52; ++i)
        cards.push_back(Card::getCardString(i % 13 + 1, i / 13));
    // Nine odd strings join the 52 plain cards. The plain ones dominate, so most card mutations
    // put a valid card in the wrong place, which is harder to notice than an unknown string.
    for (const char* c : {"J01", "J02", "J01(S09)", "J02(H13)", "pass", "X01", "S1", "", "\xff"})
        cards.push_back(c);
    int32_t loaded = 0;
    for (int32_t round = 0; round < 400; ++round) {
        json r = goods[below(goods.size())];
        std::vector<std::string> all;
        paths(r, "", all);
        // One to three changes in each round, all drawn from paths listed before the first of
        // them.
        for (size_t n = 1 + below(3); n > 0; --n) {
            const std::string p = all[below(all.size())];
            // An earlier change may have removed or replaced what this path leads to. Indexing
            // with a missing path would create it or throw, so the change is skipped.
            if (!r.contains(json::json_pointer(p))) continue;
            json& v = r[json::json_pointer(p)];
            switch (below(6)) {
                case 0:
                    v = cards[below(cards.size())];
                    break;
                case 1:
                    // Small integers from -5 to 14, near the ranges of seats, card numbers and
                    // counters.
                    v = static_cast<int64_t>(gen() % 20) - 5;
                    break;
                case 2:
                    // A value that is not a list stays as it is, so a round can end with an
                    // undamaged record, which then has to load.
                    if (v.is_array()) v.push_back(cards[below(cards.size())]);
                    break;
                case 3:
                    if (v.is_array() && !v.empty()) v.erase(below(v.size()));
                    break;
                case 4:
                    // Flips one of the lowest 14 bits: bit 3 turns 5 into 13. In a bit table that
                    // adds or removes a single card, a smaller damage than a new number would be.
                    if (v.is_number()) v = v.get<int64_t>() ^ (1 << below(14));
                    break;
                default:
                    v = below(2) == 1;
                    break;
            }
        }
        loaded += storeAndLoad(r, "mutation round " + std::to_string(round));
        if (HasFailure()) break;
    }
    // Some rounds have to load, otherwise the branch that plays a loaded game to its end would not
    // have been tested.
    EXPECT_GT(loaded, 0);
}

// Store text cut short inside the database file reads as no saved game.
TEST_F(DamagedSaveTest, TruncatedStoreTextReadsAsNoSavedGame) {
    const std::string text = json{{"save1", recordIn("wait_discard")}}.dump();
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "talvane-truncated.db").string();
    // The cuts run from no text at all to everything but the closing brace; even that last one is
    // not valid JSON and has to count as no saved game.
    for (size_t cut : {size_t{0}, size_t{1}, text.size() / 3, text.size() / 2, text.size() - 1}) {
        mEngine.reset();
        std::filesystem::remove(file);
        {
            // The inner block closes this connection before the stores open the same file. Writing
            // through the database itself is needed because the store object would write complete
            // JSON.
            StorageDatabase db(file);
            ASSERT_TRUE(db.write("Save", text.substr(0, cut)));
        }
        resetStores(file);
        EXPECT_FALSE(loadAndCheck("cut at " + std::to_string(cut)));
    }
    // The engine goes first, then the stores return to their default, and the file is removed
    // last, so that later tests do not work on a deleted database.
    mEngine.reset();
    resetStores();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace talvane::test
