// Rules, settings and score records: commands, defaults, ranges, the suit order and the score update; on a
// real file, records of the wrong type kept aside, a busy file, and two programs finishing games on one file.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "PositionFixture.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "storage/StorageDatabase.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane::test {

using StoresTest = EngineTest;

TEST_F(StoresTest, FreshInstallReads) {
    struct Case {
        const char* cmd;
        const char* key;
        const char* line;
    };
    const Case cases[] = {
        {"getR", "nPass", "Get Rule: nPass:3"},
        {"getR", "tType", "Get Rule: tType:OFF"},
        {"getS", "auPass", "Get Setting: auPass:OFF"},
        {"getS", "gSpeed", "Get Setting: gSpeed:100"},
        {"getSc", "tScore", "Get Score: tScore:0"},
        {"getR", "foo", "Get Rule: 読み込みミス。ルールがありません:foo"},
        {"getS", "foo", "Get Setting: 読み込みミス。項目がありません:foo"},
    };
    for (const auto& c : cases) {
        auto r = send(c.cmd, {c.key});
        EXPECT_TRUE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
        EXPECT_TRUE(r.prompts.empty());
    }
    EXPECT_EQ(RecvDataGetRule::get(send("getR", {"nPass"}).recvData)->value, 3);
    EXPECT_EQ(RecvDataGetRule::get(send("getR", {"foo"}).recvData)->value, 0);
    EXPECT_FALSE(send("getR").succeeded());
}

TEST_F(StoresTest, SetRefusals) {
    struct Case {
        const char* cmd;
        std::vector<nlohmann::json> params;
        const char* line;
    };
    const Case cases[] = {
        {"setR", {"nPass", "3"}, "設定失敗。ルールがありません:nPass"},
        {"setR", {"foo", "1"}, "設定失敗。ルールがありません:foo"},
        {"setR", {"nPass"}, "パラメータ異常"},
        {"setR", {"nPass", "9"}, "設定失敗。値が範囲外です:nPass"},
        {"setR", {"nJoker", "-1"}, "設定失敗。値が範囲外です:nJoker"},
        {"setS", {"playerNum", "20"}, "設定失敗。値が範囲外です:playerNum"},
        {"setS", {"gSpeed", "50"}, "設定失敗。値が範囲外です:gSpeed"},
        {"setS", {"bar", "1"}, "設定失敗。Keyがありません:bar"},
        {"setSc", {"bar", "1"}, "設定失敗。Keyがありません:bar"},
        {"setR", {"foo", "abc"}, "設定失敗。ルールがありません:foo"},
        // Only whole numbers in the key's range are stored.
        {"setR", {"nPass", "99999999999"}, "設定失敗。値が範囲外です:nPass"},
        {"setR", {"nPass", "-2"}, "設定失敗。値が範囲外です:nPass"},
        {"setSc", {"compNum", "-1"}, "設定失敗。値が範囲外です:compNum"},
        {"setSc", {"tScore", "9007199254740993"}, "設定失敗。値が範囲外です:tScore"},
        {"setSc", {"tScore", std::string(400, '9')}, "設定失敗。値が範囲外です:tScore"},
        {"setR", {"nPass", "abc"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", "1.5"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", ""}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", "-"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", " 2"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", "2 "}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", "0x2"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", "２"}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", 2.5}, "設定失敗。値が整数ではありません:nPass"},
        {"setR", {"nPass", nullptr}, "設定失敗。値が整数ではありません:nPass"},
        {"setS", {"gSpeed", "1e2"}, "設定失敗。値が整数ではありません:gSpeed"},
        {"setSc", {"compNum", "37.0"}, "設定失敗。値が整数ではありません:compNum"},
    };
    for (const auto& c : cases) {
        auto r = send(c.cmd, c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
    }
    EXPECT_EQ(Rule::i().get("nPass"), 3);
    EXPECT_EQ(Setting::i().get("playerNum"), 4);
    EXPECT_EQ(Setting::i().get("gSpeed"), 100);
    EXPECT_EQ(Score::i().get("compNum"), 0);
    EXPECT_EQ(Score::i().get("tScore"), 0);
    auto ok = send("setR", {"nPass", "-1"});
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(ok.messages, std::vector<std::string>{"ルール設定成功！\nnPass:-1"});
    EXPECT_EQ(send("setS", {"skipG", "1"}).messages, std::vector<std::string>{"設定成功！\nskipG:ON"});
    EXPECT_EQ(send("setR", {"nPass", "+2"}).messages, std::vector<std::string>{"ルール設定成功！\nnPass:2"});
    EXPECT_EQ(send("setR", {"tType", 1}).messages, std::vector<std::string>{"ルール設定成功！\ntType:ON"});
    EXPECT_EQ(send("setSc", {"tScore", "9007199254740991"}).messages,
              std::vector<std::string>{"設定成功！\ntScore:9007199254740991"});
}

TEST_F(StoresTest, SuitOrder) {
    auto order = [&] { return RecvDataGetCardSuitOrders::get(send("gcso").recvData)->suits; };
    EXPECT_EQ(order(), (std::vector<int32_t>{0, 2, 3, 1}));
    EXPECT_EQ(send("gcso").messages, std::vector<std::string>{"Get Card Suit Order: SHDC"});
    send("setR", {"csOrder1", "1"});
    // Clubs twice for now: it keeps its first place and the missing spade follows.
    EXPECT_EQ(order(), (std::vector<int32_t>{1, 2, 3, 0}));
    send("setR", {"csOrder4", "0"});
    EXPECT_EQ(order(), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_TRUE(send("resetR").succeeded());
    EXPECT_EQ(order(), (std::vector<int32_t>{0, 2, 3, 1}));
}

TEST_F(StoresTest, StoredRecordsAndFallbacks) {
    // A setting record from before the card-order key existed sorts by rank.
    auto store = SharedObject::getLocal("Setting");
    store->data()["mDic"] = {{"gSpeed", 150}, {"playerNum", 99}};
    store->flush();
    Setting::resetInstance();
    EXPECT_EQ(Setting::i().get("sortCardType"), 1);
    EXPECT_EQ(Setting::i().get("gSpeed"), 150);
    EXPECT_EQ(Setting::i().get("playerNum"), 4);  // out of range reads as the default
    send("resetS");
    EXPECT_EQ(Setting::i().get("sortCardType"), 0);
    // The stores survive a new instance.
    send("setR", {"tType", "2"});
    Rule::resetInstance();
    EXPECT_EQ(Rule::i().get("tType"), 2);
    auto listed = send("listR");
    EXPECT_NE(listed.messages.front().find("tType:2\n"), std::string::npos);
}

// A key is its whole name, wherever the text lives: a view of part of a key constant names another key or
// none, also right after the whole constant was read.
TEST_F(StoresTest, AKeyIsItsWholeNameWhereverItsTextLives) {
    ASSERT_TRUE(Setting::i().set(Setting::GAME_SPEED, 150));
    ASSERT_TRUE(Score::i().set(Score::TOTAL_SCORE, 10));
    ASSERT_TRUE(Score::i().set(Score::TOTAL_SCORE_BEST, 20));
    const std::string speedCopy = Setting::GAME_SPEED;
    struct Case {
        const char* name;
        DicStore& store;
        std::string_view key;
        bool known;
        double value;
    };
    const Case cases[] = {
        {"a constant", Setting::i(), Setting::GAME_SPEED, true, 150},
        {"the first letters of a constant", Setting::i(), std::string_view(Setting::GAME_SPEED, 2), false, 0},
        {"a copy of the name", Setting::i(), speedCopy, true, 150},
        {"another key's constant", Score::i(), Score::TOTAL_SCORE_BEST, true, 20},
        {"a constant's first letters that are another key", Score::i(),
         std::string_view(Score::TOTAL_SCORE_BEST, 6), true, 10},
        {"the first letter of a rule", Rule::i(), std::string_view(Rule::TUNNEL_TYPE, 1), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.store.isKnownKey(c.key), c.known);
        EXPECT_EQ(c.store.getValue(c.key), c.value);
        EXPECT_EQ(c.store.print(c.key).find("読み込みミス") == std::string::npos, c.known);
    }
    EXPECT_FALSE(Setting::i().set(std::string_view(Setting::GAME_SPEED, 2), 120));
    EXPECT_EQ(Setting::i().get(Setting::GAME_SPEED), 150);
}

class ScoreTest : public PositionTest {
  protected:
    // A new table (the stores stay) on which the human wins: it holds one playable card.
    void win() {
        mEngine = makeEngine();
        arrange({"S07"}, {"S08"});
        ASSERT_TRUE(send("discard", {0, "S08"}).succeeded());
        ASSERT_TRUE(send("gSkip").succeeded());
    }
    // A new table on which the human passes once over the limit and finishes last.
    void lose() {
        mEngine = makeEngine();
        Rule::i().set(Rule::PASS_NUM, 0);
        arrange({"S07"}, {"S08", "H02"});
        ASSERT_TRUE(send("discard", {0, "pass"}).succeeded());
        ASSERT_TRUE(send("gSkip").succeeded());
        Rule::i().set(Rule::PASS_NUM, 3);
    }
    double sc(const char* key) { return Score::i().get(key); }
};

TEST_F(ScoreTest, PointsStreaksAndRates) {
    struct Expect {
        double tScore, tScoreB, tScoreBU, compNum, fstNum, cmdrNum, mdrNum, winRate, la1Num;
    };
    auto check = [&](const Expect& e) {
        EXPECT_EQ(sc("tScore"), e.tScore);
        EXPECT_EQ(sc("tScoreB"), e.tScoreB);
        EXPECT_EQ(sc("tScoreBU"), e.tScoreBU);
        EXPECT_EQ(sc("compNum"), e.compNum);
        EXPECT_EQ(sc("fstNum"), e.fstNum);
        EXPECT_EQ(sc("cmdrNum"), e.cmdrNum);
        EXPECT_EQ(sc("mdrNum"), e.mdrNum);
        EXPECT_EQ(sc("winRate"), e.winRate);
        EXPECT_EQ(sc("la1Num"), e.la1Num);
    };
    win();
    check({30, 30, 1, 1, 1, 1, 1, 10000, 0});
    win();
    check({70, 70, 1, 2, 2, 2, 2, 10000, 0});
    lose();
    check({70, 70, 0, 3, 2, 0, 2, 6667, 1});
    EXPECT_EQ(sc("winRateC2"), 6667);
    // The final snapshot carries the totals after the update.
    win();
    EXPECT_EQ(sc("tScore"), 100);
    EXPECT_EQ(sc("cmdrNum"), 1);
}

TEST_F(ScoreTest, UnfinishedGameBreaksTheStreak) {
    win();
    EXPECT_EQ(sc("cmdrNum"), 1);
    ASSERT_TRUE(send("new", {"3"}).succeeded());  // after a won game: the streak stands
    EXPECT_EQ(sc("cmdrNum"), 1);
    ASSERT_TRUE(send("new", {"4"}).succeeded());  // the game of seed 3 was left unfinished
    EXPECT_EQ(sc("cmdrNum"), 0);
}

TEST_F(ScoreTest, UnfinishedGameBreaksTheStreakWhenTheSeatCountChanges) {
    // The seats of an unfinished game are all dropped for the new count; the run still breaks.
    ASSERT_TRUE(send("init").succeeded());
    ASSERT_TRUE(send("new", {"5"}).succeeded());
    ASSERT_TRUE(send("setSc", {"cmdrNum", "5"}).succeeded());
    ASSERT_TRUE(send("setS", {"playerNum", "3"}).succeeded());
    ASSERT_TRUE(send("new", {"6"}).succeeded());
    EXPECT_EQ(pm()->getPlayersNum(), 3);
    EXPECT_EQ(sc("cmdrNum"), 0);
    // After a won game the seats stay with their places, whatever the count, and so does the run.
    win();
    Setting::i().set(Setting::PLAYER_NUM, 5);
    ASSERT_TRUE(send("new", {"7"}).succeeded());
    EXPECT_EQ(pm()->getPlayersNum(), 5);
    EXPECT_EQ(sc("cmdrNum"), 1);
}

// The score tests on a stores file of their own.
class ScoreFileTest : public ScoreTest {
  protected:
    void SetUp() override {
        ScoreTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mRoot = std::filesystem::temp_directory_path() /
                ("talvane-scorefile-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        mPath = (mRoot / "talvane.db").string();
        SharedObject::setBusyWaits({100, 20});
        StorageStatus::setReporter([](const std::string&) {});
    }
    void TearDown() override {
        ScoreTest::TearDown();
        SharedObject::setBusyWaits({});
        StorageStatus::setReporter(nullptr);
        std::filesystem::remove_all(mRoot);
    }
    // Puts a raw Score record into the file, with nothing open on it, then opens the stores there.
    void startWith(const std::string& scoreRecord) {
        resetStores();
        {
            StorageDatabase db(mPath);
            ASSERT_TRUE(db.write("Score", scoreRecord));
        }
        resetStores(mPath);
        mEngine = makeEngine();
    }
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2(mPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                rows.emplace_back(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    std::filesystem::path mRoot;
    std::string mPath;
};

TEST_F(ScoreFileTest, RecordsOfTheWrongTypeAreKeptAsideAndTheGoodFieldsKept) {
    struct Case {
        std::string record;
        double tScoreRead;  // what the good fields give
    };
    const std::vector<Case> cases = {
        {"[37, 500]", 0},
        {"37", 0},
        {"null", 0},
        {R"({"mDic":{"compNum":37,"tSc)", 0},
        {R"({"mDic":[37]})", 0},
        {R"({"mDic":37})", 0},
        {R"({"other":{"compNum":37}})", 0},
        {R"({"mDic":{"compNum":"37","tScore":500}})", 500},
        {R"({"mDic":{"compNum":null,"tScore":500}})", 500},
        {R"({"mDic":{"compNum":[37],"tScore":500}})", 500},
        {R"({"mDic":{"compNum":true,"tScore":500}})", 500},
        {R"({"mDic":{"compNum":1e400,"tScore":500}})", -1},
        {"{\"mDic\":" + std::string(300, '[') + std::string(300, ']') + "}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, 60));
        startWith(c.record);
        EXPECT_EQ(sc("compNum"), 0);
        if (c.tScoreRead >= 0) {
            EXPECT_EQ(sc("tScore"), c.tScoreRead);
        }
        EXPECT_FALSE(StorageStatus::keptAside().empty());
        // Copied before anything replaced it, and once only however often the record is written again.
        EXPECT_EQ(column("SELECT record FROM kept_records WHERE name = 'Score'"),
                  std::vector<std::string>{c.record});
        win();
        win();
        EXPECT_EQ(sc("compNum"), 2);
        if (c.tScoreRead >= 0) {
            EXPECT_EQ(sc("tScore"), c.tScoreRead + 70);
        }
        EXPECT_EQ(column("SELECT record FROM kept_records WHERE name = 'Score'"),
                  std::vector<std::string>{c.record});
        resetStores(mPath);
        EXPECT_EQ(sc("compNum"), 2);
        std::filesystem::remove(mPath);
    }
}

// A number out of its key's range, or a name given twice, is copied aside as the file held it before the
// next game's write replaces it; the default (or, for a name given twice, the last value) stands in.
TEST_F(ScoreFileTest, OutOfRangeValuesAndNamesGivenTwiceAreKeptAsideFirst) {
    const struct {
        std::string record;
        const char* key;
        double read;
    } cases[] = {
        {R"({"mDic":{"compNum":3,"tScore":-5}})", "tScore", 0},
        {R"({"mDic":{"compNum":3,"tScore":1e20}})", "tScore", 0},
        {R"({"mDic":{"compNum":3,"compNum":5}})", "compNum", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        startWith(c.record);
        EXPECT_EQ(sc(c.key), c.read);
        EXPECT_EQ(column("SELECT record FROM kept_records WHERE name = 'Score'"),
                  std::vector<std::string>{c.record});
        win();
        EXPECT_EQ(column("SELECT record FROM kept_records WHERE name = 'Score'"),
                  std::vector<std::string>{c.record});
        std::filesystem::remove(mPath);
    }
}

TEST_F(ScoreFileTest, ALockedFileShowsItsLastScoreAndAGameWonMeanwhileCounts) {
    startWith(R"({"mDic":{"compNum":37,"tScore":500,"fstNum":10}})");
    resetStores();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; UPDATE stores SET record = record;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    resetStores(mPath);
    mEngine = makeEngine();
    EXPECT_EQ(send("getSc", {"compNum"}).messages, std::vector<std::string>{"Get Score: compNum:37"});
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::BUSY);
    win();  // played while saving is paused: counted, written once the file is free, and nothing overwritten
    EXPECT_EQ(sc("compNum"), 38);
    EXPECT_FALSE(send("save").succeeded());
    EXPECT_EQ(std::filesystem::directory_iterator(mRoot)->path().filename().string().find("damaged"),
              std::string::npos);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(send("save").succeeded());
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::OK);
    const auto written = column("SELECT record FROM stores WHERE name = 'Score'");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("\"compNum\":38"), std::string::npos) << written[0];
    win();
    EXPECT_EQ(sc("compNum"), 39);
    EXPECT_EQ(sc("tScore"), 570);
    EXPECT_EQ(sc("fstNum"), 12);
}

// The record written after a game: the JSON the library itself gives for it, with the keys it does not
// know, their values as they were (escapes and fractions too) and the record's other fields kept.
TEST_F(ScoreFileTest, TheWrittenRecordKeepsWhatItDoesNotKnow) {
    const std::vector<std::string> records = {
        R"({"mDic":{"tScore":100,"frac":1.5,"q\"uote":3,"\u00e9t\u00e9":4}})",
        R"({"mDic":{"tScore":100,"frac":1.5,"q\"uote":3},"note":"kept","list":[1,2]})",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        startWith(record);
        win();
        const std::vector<std::string> stored = column("SELECT record FROM stores WHERE name = 'Score'");
        ASSERT_EQ(stored.size(), 1u);
        const nlohmann::json written = nlohmann::json::parse(stored[0], nullptr, false);
        ASSERT_TRUE(written.is_object()) << stored[0];
        EXPECT_EQ(stored[0], written.dump());
        nlohmann::json expected = nlohmann::json::parse(record);
        expected.erase("mDic");
        nlohmann::json rest = written;
        rest.erase("mDic");
        EXPECT_EQ(rest, expected);
        const nlohmann::json& dic = written.at("mDic");
        EXPECT_EQ(dic.at("tScore"), 130);
        EXPECT_EQ(dic.at("compNum"), 1);
        EXPECT_EQ(dic.at("frac"), 1.5);
        EXPECT_EQ(dic.at("q\"uote"), 3);
        EXPECT_EQ(sc("tScore"), 130);
        // Read back by a new program.
        resetStores(mPath);
        EXPECT_EQ(sc("tScore"), 130);
        EXPECT_EQ(sc("compNum"), 1);
    }
}

// Two programs on one file, each having read the record before the other wrote: every game counts.
TEST_F(ScoreFileTest, TwoEnginesFinishingGamesAlternatelyKeepTheSum) {
    startWith(R"({"mDic":{"compNum":37,"tScore":500}})");
    resetStores();
    struct Child {
        pid_t pid;
        int command, done;
    };
    auto spawn = [&]() -> Child {
        int toChild[2], toParent[2];
        EXPECT_EQ(::pipe(toChild), 0);
        EXPECT_EQ(::pipe(toParent), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            resetStores(mPath);
            Score::i();  // reads the record once, as a program does at start
            char c = 'r';
            [[maybe_unused]] auto w = ::write(toParent[1], &c, 1);
            while (::read(toChild[0], &c, 1) == 1 && c == 'g') {
                win();
                [[maybe_unused]] auto w2 = ::write(toParent[1], &c, 1);
            }
            resetStores();
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        char ready;
        EXPECT_EQ(::read(toParent[0], &ready, 1), 1);
        return {pid, toChild[1], toParent[0]};
    };
    Child a = spawn();
    Child b = spawn();
    auto play = [](Child& who, int games) {
        for (int i = 0; i < games; ++i) {
            char c = 'g';
            ASSERT_EQ(::write(who.command, &c, 1), 1);
            ASSERT_EQ(::read(who.done, &c, 1), 1);
        }
    };
    play(b, 3);
    play(a, 1);
    play(b, 1);
    play(a, 2);
    for (Child* c : {&a, &b}) {
        const char quit = 'q';
        EXPECT_EQ(::write(c->command, &quit, 1), 1);
        ::close(c->command);
        int status = 0;
        ::waitpid(c->pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(c->done);
    }
    resetStores(mPath);
    EXPECT_EQ(sc("compNum"), 37 + 7);
    EXPECT_EQ(sc("fstNum"), 7);
}

// A program killed at any moment while it finishes and saves games: the next start finds a sound file (no
// copy kept aside, nothing reset) holding at least every game it had seen finished.
TEST_F(ScoreFileTest, KilledMidGameTheFileStaysSoundAndNoGameIsUncounted) {
    std::mt19937 gen(77);
    double seen = 0;
    for (int kill = 0; kill < 8; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            resetStores(mPath);
            for (;;) {
                win();
                send("save");
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(20, 150)(gen)) * 1000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        resetStores(mPath);
        mEngine = makeEngine();
        EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::OK) << StorageStatus::savingDetail();
        EXPECT_TRUE(StorageStatus::keptAside().empty()) << StorageStatus::keptAside().front();
        EXPECT_GE(sc("compNum"), seen) << "kill " << kill;
        EXPECT_EQ(sc("compNum"), sc("fstNum"));
        seen = sc("compNum");
        send("init");
        const JsonCmd load = send("load");
        EXPECT_TRUE(load.succeeded() || seen == 0) << (load.messages.empty() ? "" : load.messages.front());
        resetStores();
    }
    EXPECT_GT(seen, 0);
}

}  // namespace talvane::test
