// Named stores over the SQLite file: persistence across reopen, damaged records, unwritable locations,
// one object per name, names that look like SQL.
#include "storage/SharedObject.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StoreFileFixture.hpp"
#include "storage/StorageDatabase.hpp"

namespace talvane::test {
namespace {

using SharedObjectTest = StoreFileTest;

TEST_F(SharedObjectTest, RecordSurvivesReopeningTheFile) {
    auto rule = SharedObject::getLocal("Rule");
    EXPECT_TRUE(rule->isEmpty());
    rule->data()["mDic"] = {{"jokerCount", 2}, {"name", "ドン２"}};
    ASSERT_TRUE(rule->flush());
    auto setting = SharedObject::getLocal("Setting");
    setting->data()["mDic"] = {{"speed", 150}};
    ASSERT_TRUE(setting->flush());
    setting->data()["mDic"]["speed"] = 50;  // changed but never flushed

    SharedObject::setLocation(mPath);
    auto again = SharedObject::getLocal("Rule");
    EXPECT_NE(again, rule);
    EXPECT_FALSE(again->isEmpty());
    EXPECT_EQ(again->data()["mDic"]["jokerCount"], 2);
    EXPECT_EQ(again->data()["mDic"]["name"], "ドン２");
    EXPECT_EQ(SharedObject::getLocal("Setting")->data()["mDic"]["speed"], 150);
    EXPECT_TRUE(SharedObject::getLocal("Score")->isEmpty());

    // A location in folders that do not exist yet creates them.
    const std::string nested = (mRoot / "new" / "deeper" / "stores.db").string();
    SharedObject::setLocation(nested);
    SharedObject::getLocal("Rule")->data()["mDic"] = {{"jokerCount", 1}};
    ASSERT_TRUE(SharedObject::getLocal("Rule")->flush());
    SharedObject::setLocation(nested);
    EXPECT_EQ(SharedObject::getLocal("Rule")->data()["mDic"]["jokerCount"], 1);
}

TEST_F(SharedObjectTest, ClearRemovesTheRecordFromTheFile) {
    auto save = SharedObject::getLocal("Save");
    save->data()["save1"] = "game";
    ASSERT_TRUE(save->flush());
    save->clear();
    EXPECT_TRUE(save->isEmpty());
    SharedObject::setLocation(mPath);
    EXPECT_TRUE(SharedObject::getLocal("Save")->isEmpty());
}

TEST_F(SharedObjectTest, GarbledOrNonObjectRecordsReadAsEmptyStoresAndAreKeptAside) {
    const char* records[] = {"",         "{",    "{\"mDic\": ", "not json",           "[1, 2, 3]", "42",
                             "\"text\"", "null", "true",        "{\"a\":1} trailing", "\xFF\xFE{}"};
    for (const char* record : records) {
        putRaw("Score", record);
        SharedObject::setLocation(mPath);
        auto score = SharedObject::getLocal("Score");
        EXPECT_TRUE(score->isEmpty()) << record;
        EXPECT_TRUE(score->data().is_object()) << record;
        // The store stays usable: a new record replaces the damaged one.
        score->data()["mDic"] = {{"best", 7}};
        ASSERT_TRUE(score->flush()) << record;
        SharedObject::setLocation(mPath);
        EXPECT_EQ(SharedObject::getLocal("Score")->data()["mDic"]["best"], 7) << record;
    }
    // Each unusable text was copied, byte for byte, before the new record replaced it.
    SharedObject::setLocation(":memory:");
    const auto copies = kept(mPath);
    ASSERT_EQ(copies.size(), std::size(records));
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].name, "Score");
        EXPECT_EQ(copies[i].record, records[i]);
    }
}

// A record left unusable (nothing replaced it) is kept once, however many starts read it.
TEST_F(SharedObjectTest, AnUnusableRecordIsKeptOnceAcrossStarts) {
    putRaw("Save", "{\"save1\": broken");
    for (int start = 0; start < 3; ++start) {
        SharedObject::setLocation(mPath);
        EXPECT_TRUE(SharedObject::getLocal("Save")->isEmpty());
        EXPECT_FALSE(StorageStatus::keptAside().empty());
    }
    putRaw("Save", "{\"save1\": broken again");
    SharedObject::setLocation(mPath);
    SharedObject::getLocal("Save");
    SharedObject::setLocation(":memory:");
    const auto copies = kept(mPath);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].record, "{\"save1\": broken");
    EXPECT_EQ(copies[1].record, "{\"save1\": broken again");
}

// A record nested many thousands deep used to parse, then overflow the stack when flushed again.
TEST_F(SharedObjectTest, AbsurdlyDeepRecordReadsAsEmptyAndIsReplaced) {
    const int depth = 100000;
    putRaw("Save", "{\"save1\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    SharedObject::setLocation(mPath);
    auto save = SharedObject::getLocal("Save");
    EXPECT_TRUE(save->isEmpty());
    save->data()["save1"] = "fresh";
    ASSERT_TRUE(save->flush());

    // Ordinary nesting, and brackets inside strings, are not depth.
    putRaw("Rule", "{\"mDic\":{\"a\":[[{\"b\":\"" + std::string(1000, '[') + "\\\"\"}]]}}");
    SharedObject::setLocation(mPath);
    EXPECT_EQ(SharedObject::getLocal("Rule")->data()["mDic"]["a"][0][0]["b"], std::string(1000, '[') + "\"");
    EXPECT_EQ(SharedObject::getLocal("Save")->data()["save1"], "fresh");
}

TEST_F(SharedObjectTest, UnwritableLocationAnswersFalseWithoutCrashing) {
    std::ofstream(mRoot / "plain-file") << "x";
    for (const fs::path& bad :
         {mRoot / "plain-file" / "stores.db", mRoot / "plain-file" / "sub" / "stores.db"}) {
        SharedObject::setLocation(bad.string());
        auto rule = SharedObject::getLocal("Rule");
        EXPECT_TRUE(rule->isEmpty());
        rule->data()["mDic"] = {{"passLimit", 3}};
        EXPECT_FALSE(rule->flush()) << bad;
        rule->clear();
        EXPECT_TRUE(rule->isEmpty());
        EXPECT_FALSE(fs::is_directory(mRoot / "plain-file"));
    }
}

// Each damaged file goes aside under the next free number with its WAL files, and no earlier copy is touched.
TEST_F(SharedObjectTest, FilesThatAreNotDatabasesAreKeptAsideUnderNewNumbers) {
    const std::string junk[] = {"this is not an SQLite database, but someone's file",
                                std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')};
    writeBytes(mPath + "-wal", "a WAL that belongs to the damaged file");
    for (int round = 0; round < 2; ++round) {
        SharedObject::setLocation(":memory:");
        writeBytes(mPath, junk[round]);
        SharedObject::setLocation(mPath);
        auto rule = SharedObject::getLocal("Rule");
        EXPECT_TRUE(rule->isEmpty());
        rule->data()["mDic"] = {{"passLimit", round}};
        EXPECT_TRUE(rule->flush());
        EXPECT_EQ(StorageStatus::keptAside().size(), 1u);
        EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::OK);
        SharedObject::setLocation(mPath);
        EXPECT_EQ(SharedObject::getLocal("Rule")->data()["mDic"]["passLimit"], round);
    }
    SharedObject::setLocation(":memory:");
    EXPECT_TRUE(bytes(mPath + ".damaged-1") == junk[0]);
    EXPECT_EQ(bytes(mPath + ".damaged-1-wal"), "a WAL that belongs to the damaged file");
    EXPECT_TRUE(bytes(mPath + ".damaged-2") == junk[1]);
    EXPECT_EQ(otherFiles(), (std::vector<std::string>{"stores.db.damaged-1", "stores.db.damaged-1-wal",
                                                      "stores.db.damaged-2"}));
}

// Through a link the stores are the linked file's: records, and a damaged file's copy, lie beside it.
TEST_F(SharedObjectTest, ALinkedStoresFileIsUsedWhereItIs) {
    fs::create_directories(mRoot / "real");
    const std::string real = (mRoot / "real" / "stores.db").string();
    const std::string link = (mRoot / "link.db").string();
    writeBytes(real, "not a database");
    fs::create_symlink(real, link);
    SharedObject::setLocation(link);
    SharedObject::getLocal("Rule")->data()["mDic"] = {{"nPass", 2}};
    ASSERT_TRUE(SharedObject::getLocal("Rule")->flush());
    SharedObject::setLocation(":memory:");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytes(real + ".damaged-1"), "not a database");
    EXPECT_EQ(stored(real, "Rule"), R"({"mDic":{"nPass":2}})");
}

TEST_F(SharedObjectTest, OneObjectPerNameUntilTheLocationChanges) {
    auto a = SharedObject::getLocal("Setting");
    auto b = SharedObject::getLocal("Setting");
    EXPECT_EQ(a, b);
    a->data()["mDic"] = {{"volume", 80}};
    EXPECT_EQ(b->data()["mDic"]["volume"], 80);       // seen before any flush
    EXPECT_NE(SharedObject::getLocal("setting"), a);  // names are case-sensitive
}

TEST_F(SharedObjectTest, NamesWithQuotesOrSqlAreStoredAsPlainNames) {
    const std::string names[] = {"it's", "say \"hi\"", "x'; DROP TABLE stores; --",   "Rule' OR '1'='1", "%",
                                 "_",    "名前",       std::string("nul\0inside", 10)};
    int i = 0;
    for (const std::string& name : names) {
        auto store = SharedObject::getLocal(name);
        store->data()["n"] = i++;
        ASSERT_TRUE(store->flush()) << name;
    }
    SharedObject::getLocal("Rule")->data()["n"] = -1;
    ASSERT_TRUE(SharedObject::getLocal("Rule")->flush());

    SharedObject::setLocation(mPath);
    i = 0;
    for (const std::string& name : names)
        EXPECT_EQ(SharedObject::getLocal(name)->data()["n"], i++) << name;
    EXPECT_EQ(SharedObject::getLocal("Rule")->data()["n"], -1);
    EXPECT_TRUE(SharedObject::getLocal("Rul")->isEmpty());  // no LIKE-style matching

    // The table holds exactly one row per name, under the name's own bytes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(mPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM stores", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), static_cast<int>(std::size(names)) + 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SharedObjectTest, BrokenUtf8InARecordStillFlushes) {
    auto save = SharedObject::getLocal("Save");
    save->data()["save1"] = std::string("ok \xFF\xFE end");
    ASSERT_TRUE(save->flush());
    SharedObject::setLocation(mPath);
    const std::string back = SharedObject::getLocal("Save")->data()["save1"];
    EXPECT_EQ(back, "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

}  // namespace
}  // namespace talvane::test
