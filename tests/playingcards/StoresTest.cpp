// Rules, settings and score records: commands, defaults, ranges, the suit order and the score update.
#include "PositionFixture.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"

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
    };
    for (const auto& c : cases) {
        auto r = send(c.cmd, c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
    }
    EXPECT_EQ(Rule::i().get("nPass"), 3);
    EXPECT_EQ(Setting::i().get("playerNum"), 4);
    auto ok = send("setR", {"nPass", "-1"});
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(ok.messages, std::vector<std::string>{"ルール設定成功！\nnPass:-1"});
    EXPECT_EQ(send("setS", {"skipG", "1"}).messages, std::vector<std::string>{"設定成功！\nskipG:ON"});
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

}  // namespace talvane::test
