// Save and load in every waiting state, the load reply, and refused loads.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "PositionFixture.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane::test {

// The saved record lives in a store outside the engine, so it outlasts the engine that wrote it.
// The tests compare the table before and after as one text from snapshot().
class SaveLoadTest : public PositionTest {
  protected:
    // Saves, loads into a brand-new engine, and answers the load record.
    JsonCmd saveAndReload() {
        // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
        // function that returns a JsonCmd.
        EXPECT_TRUE(send("save").succeeded());
        mEngine = makeEngine();
        EXPECT_TRUE(send("init").succeeded());
        return send("load");
    }
    // Joins the players' views, the engine state, the card manager's saved form and the current
    // player's id, with -1 when nobody has the turn. One string comparison then covers them all
    // and shows the difference on failure.
    std::string snapshot() {
        JsonCmd c = send("gpi");
        return c.recvData->toJson().dump() + "|" + mEngine->getState() + "|" + cm()->save().dump() + "|" +
               std::to_string(pm()->getCurrentPlayer() ? pm()->getCurrentPlayer()->getId() : -1);
    }
};

TEST_F(SaveLoadTest, EveryWaitingStateComesBack) {
    // Reach each state by real play from seed 1 with two Jokers and the ask rule, then reload it.
    Rule::i().set(Rule::JOKER_NUM, 2);
    Rule::i().set(Rule::JOKER_RECEIVE_TYPE, Rule::JOKER_RECIEVE_TYPE_ASK);
    Rule::i().set(Rule::TUNNEL_TYPE, 2);
    std::set<std::string> seen;
    for (int32_t seed = 1; seed < 60 && seen.size() < 7; ++seed) {
        mEngine = makeEngine();
        send("init");
        send("new", {std::to_string(seed)});
        for (int32_t step = 0; step < 400; ++step) {
            const std::string state = mEngine->getState();
            if (!seen.count(state)) {
                seen.insert(state);
                const std::string before = snapshot();
                auto load = saveAndReload();
                EXPECT_TRUE(load.succeeded()) << state;
                EXPECT_EQ(load.engineState, state);
                EXPECT_EQ(snapshot(), before) << state;
            }
            if (state == "wait_discard7")
                send("discard7");
            else if (state == "start")
                send("start");
            else if (state == "wait_discard")
                send("discard");
            else if (state == "wait_discard_jb")
                send("discard_jb");
            else if (state == "wait_discard_jra")
                send("discard_jra");
            else
                break;
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"wait_discard7", "start", "wait_discard", "wait_discard_jb",
                                           "wait_discard_jra", "game_complete"}));
}

TEST_F(SaveLoadTest, QueriesAnswerAsBeforeTheSave) {
    arrange({"S07"}, {"S05", "S06", "S08", "S09"});
    auto load = saveAndReload();
    ASSERT_TRUE(load.succeeded());
    auto reply = RecvDataLoad::get(load.recvData);
    EXPECT_EQ(reply->turnId, 0);
    // The 7 of spades is bit 7 of the first entry, so that entry is 128 and the other three suits
    // are empty.
    EXPECT_EQ(reply->discardedCardsBitTbls, (std::vector<int32_t>{1 << 7, 0, 0, 0}));
    // The 6 of spades lies next to the 7 on the table and can be played; the 5 is in the same hand
    // but has to wait for the 6.
    EXPECT_TRUE(RecvDataCanExecute::get(send("cE", {"S06"}).recvData)->canExecute);
    EXPECT_FALSE(RecvDataCanExecute::get(send("cE", {"S05"}).recvData)->canExecute);
}

TEST_F(SaveLoadTest, PendingJokersAfterLoad) {
    arrange({"S07", "S08"}, {"S10", "J01", "H02"});
    ASSERT_TRUE(send("discard", {0, "S10 J01"}).succeeded());
    // Taken as an id and not as a player pointer, because the reloads below replace the engine.
    const int32_t holder = pm()->getPlayerHaveCardFromCardStr("S09")->getId();
    ASSERT_TRUE(saveAndReload().succeeded());
    EXPECT_EQ(mEngine->getState(), "wait_discard_jb");
    ASSERT_TRUE(send("discard_jb").succeeded());
    auto load = saveAndReload();
    auto reply = RecvDataLoad::get(load.recvData);
    EXPECT_EQ(reply->askJokerPlayerIds, std::vector<int32_t>{holder});
    EXPECT_EQ(reply->askJokerCards, std::vector<std::string>{"J01(S09)"});
    // Answering on the reloaded engine shows that the pending question can still be acted on, not
    // merely listed.
    EXPECT_TRUE(send("discard_jra", {std::to_string(holder), "J01(S09)", "false"}).succeeded());
}

TEST_F(SaveLoadTest, DiscardedJokerCardsOrder) {
    // J01 is out of play (not in this hand); J02 is played as the 5 of hearts and waits.
    arrange({"S07", "H07", "H06"}, {"S05", "H04", "J02", "H02"});
    // Checks the starting point: J01 must already count as used, or the order expected below would
    // prove nothing.
    ASSERT_EQ(cm()->getUsedJokerCards(), CardList{card("J01")});
    ASSERT_TRUE(send("discard", {0, "H04 J02"}).succeeded());
    auto load = saveAndReload();
    ASSERT_TRUE(load.succeeded());
    auto reply = RecvDataLoad::get(load.recvData);
    EXPECT_EQ(reply->discardedJokerCards, (std::vector<std::string>{"J01", "J02(H05)"}));
}

TEST_F(SaveLoadTest, NothingSavedOrDamaged) {
    auto none = send("load");
    EXPECT_FALSE(none.succeeded());
    EXPECT_EQ(none.engineState, "wait_new");  // the init handler ran
    ASSERT_TRUE(send("new", {"1"}).succeeded());
    ASSERT_TRUE(send("discard7").succeeded());
    ASSERT_TRUE(send("start").succeeded());
    ASSERT_TRUE(send("save").succeeded());
    const std::string before = snapshot();
    auto store = SharedObject::getLocal("Save");
    nlohmann::json good = store->data()["save1"];
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
    };
    const Case cases[] = {
        {"unknownCard", [](nlohmann::json& r) { r["mPlayerManager"]["mPlayers"][0]["mCards"][0] = "X99"; }},
        {"cardInTwoHands",
         [](nlohmann::json& r) {
             r["mPlayerManager"]["mPlayers"][1]["mCards"].push_back(
                 r["mPlayerManager"]["mPlayers"][0]["mCards"][0]);
         }},
        {"oneSeat", [](nlohmann::json& r) { r["mPlayerManager"]["mPlayers"].erase(1); }},
        {"wrongType", [](nlohmann::json& r) { r["mSeed"] = "seed"; }},
        {"notAnObject",
         [](nlohmann::json& r) {
             r = nlohmann::json::array({1, 2});
         }},
        {"badState", [](nlohmann::json& r) { r["mState"] = "discarding"; }},
        {"tableBits", [](nlohmann::json& r) { r["mCardManager"]["mDiscardedCardsBitTbls"][0] = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json bad = good;
        c.damage(bad);
        store->data()["save1"] = bad;
        auto r = send("load");
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(snapshot(), before);
    }
}

// A saved game that is there but fails the check is copied aside exactly as the file held it before the
// next game's save replaces it, "load" says so, and the player's note names it; an absent one is no news.
TEST_F(SaveLoadTest, ARefusedSavedGameIsKeptAsideBeforeAnythingReplacesIt) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("talvane-refused-" + std::to_string(::getpid()) + ".db");
    StorageStatus::setReporter([](const std::string&) {});
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
    } cases[] = {
        {"unknown state", [](nlohmann::json& r) { r["mState"] = "wait_nothing"; }},
        {"seed as text", [](nlohmann::json& r) { r["mSeed"] = "1"; }},
        {"nine seats",
         [](nlohmann::json& r) {
             auto& seats = r["mPlayerManager"]["mPlayers"];
             while (seats.size() < 9)
                 seats.push_back(seats[0]);
         }},
        {"a card in two hands",
         [](nlohmann::json& r) {
             r["mPlayerManager"]["mPlayers"][1]["mCards"].push_back(
                 r["mPlayerManager"]["mPlayers"][0]["mCards"][0]);
         }},
        {"bad bit table", [](nlohmann::json& r) { r["mCardManager"]["mDiscardedCardsBitTbls"][0] = 1; }},
        {"nested 250 deep",
         [](nlohmann::json& r) {
             nlohmann::json deep = 0;
             for (int i = 0; i < 250; ++i)
                 deep = nlohmann::json::array({deep});
             r["mCardManager"] = deep;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        resetStores(file.string());
        mEngine = makeEngine();
        ASSERT_TRUE(send("init").succeeded());
        ASSERT_TRUE(send("new", {"1"}).succeeded());
        ASSERT_TRUE(send("discard7").succeeded());
        ASSERT_TRUE(send("start").succeeded());
        ASSERT_TRUE(send("save").succeeded());
        auto store = SharedObject::getLocal(TalvaneGameEngine::SAVE_STORE);
        nlohmann::json record = store->data();
        c.damage(record[TalvaneGameEngine::SAVE_FIELD]);
        store->data() = record;
        ASSERT_TRUE(store->flush());
        const std::string damagedText = record.dump();

        // The next start: the file read again, the load refused, a new game saved over it.
        resetStores(file.string());
        mEngine = makeEngine();
        ASSERT_TRUE(send("init").succeeded());
        const JsonCmd load = send("load");
        EXPECT_FALSE(load.succeeded());
        std::string said;
        for (const std::string& line : load.messages)
            said += line + "\n";
        EXPECT_NE(said.find("the saved game is kept aside"), std::string::npos) << said;
        EXPECT_TRUE(StorageStatus::keptAsideFrom(TalvaneGameEngine::SAVE_STORE));
        ASSERT_TRUE(send("new", {"2"}).succeeded());
        ASSERT_TRUE(send("save").succeeded());
        mEngine.reset();
        resetStores(":memory:");

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT record FROM kept_records WHERE name = 'Save'", -1, &st, nullptr),
            SQLITE_OK);
        std::vector<std::string> kept;
        while (sqlite3_step(st) == SQLITE_ROW)
            kept.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(kept[0]), nlohmann::json::parse(damagedText));
    }
    // No saved game at all: nothing to keep.
    fs::remove(file);
    resetStores(file.string());
    mEngine = makeEngine();
    ASSERT_TRUE(send("init").succeeded());
    EXPECT_FALSE(send("load").succeeded());
    EXPECT_FALSE(StorageStatus::keptAsideFrom(TalvaneGameEngine::SAVE_STORE));
    mEngine.reset();
    resetStores(":memory:");
    StorageStatus::setReporter(nullptr);
    fs::remove(file);
}

}  // namespace talvane::test
