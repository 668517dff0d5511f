// The stores over one file per store (the web page's backend): records survive a reopen, a write replaces
// the file whole or not at all (and says so in StorageStatus), damaged records are copied aside and read as
// empty, names never collide, and the change hook runs once for every change that reached the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/SharedObject.hpp"
#include "storage/StorageStatus.hpp"
#include "storage/StoreFolder.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

class StoreFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mRoot = fs::temp_directory_path() /
                ("talvane-store-folder-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(mRoot);
        mFolder = (mRoot / "stores").string();
        SharedObject::setLocation(mFolder);
        StoreFolder::setChangeHook([this] { ++mChanges; });
    }
    void TearDown() override {
        StoreFolder::setChangeHook(nullptr);
        SharedObject::setLocation(mFolder);
        fs::remove_all(mRoot);
    }

    fs::path file(const std::string& name) const {
        return fs::path(mFolder) / StoreFolder::fileNameFor(name);
    }
    void putRaw(const std::string& name, const std::string& text) {
        fs::create_directories(mFolder);
        std::ofstream(file(name), std::ios::binary) << text;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path mRoot;
    std::string mFolder;
    int mChanges = 0;
};

TEST_F(StoreFolderTest, RecordsSurviveAReopenAndClearRemovesTheFile) {
    auto rule = SharedObject::getLocal("Rule");
    EXPECT_TRUE(rule->isEmpty());
    EXPECT_EQ(mChanges, 0);  // reading an absent record changes nothing
    rule->data()["mDic"] = {{"jokerCount", 2}, {"name", "ドン２"}};
    ASSERT_TRUE(rule->flush());
    EXPECT_EQ(mChanges, 1);
    auto save = SharedObject::getLocal("Save");
    save->data()["save1"] = "game";
    ASSERT_TRUE(save->flush());
    rule->data()["mDic"]["jokerCount"] = 0;  // changed but never flushed

    SharedObject::setLocation(mFolder);
    auto again = SharedObject::getLocal("Rule");
    EXPECT_NE(again, rule);
    EXPECT_EQ(again->data()["mDic"]["jokerCount"], 2);
    EXPECT_EQ(again->data()["mDic"]["name"], "ドン２");
    EXPECT_FALSE(fs::exists(file("Rule").string() + ".tmp"));

    SharedObject::getLocal("Save")->clear();
    EXPECT_FALSE(fs::exists(file("Save")));
    EXPECT_EQ(mChanges, 3);
    SharedObject::getLocal("Save")->clear();  // nothing left to remove: no change to sync
    EXPECT_EQ(mChanges, 3);
    SharedObject::setLocation(mFolder);
    EXPECT_TRUE(SharedObject::getLocal("Save")->isEmpty());
}

TEST_F(StoreFolderTest, DamagedRecordsAreCopiedAsideAndReadAsEmpty) {
    const std::vector<std::string> damaged = {"{\"mDic\": {\"jokerCount\": 2",
                                              "[1, 2]",
                                              "",
                                              "   ",
                                              "\"text\"",
                                              std::string(5000, '[') + std::string(5000, ']'),
                                              std::string(300, '{') + std::string(300, '}'),
                                              "{\"a\":1} trailing"};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        SharedObject::setLocation(mFolder);
        putRaw("Score", damaged[i]);
        EXPECT_TRUE(SharedObject::getLocal("Score")->isEmpty());
        // Every damaged text is kept byte for byte, numbered in the order found, and reported.
        const fs::path aside = file("Score").string() + ".damaged-" + std::to_string(i + 1);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(slurp(aside), damaged[i]);
        ASSERT_EQ(StorageStatus::keptAside().size(), 1u);
        EXPECT_NE(StorageStatus::keptAside()[0].find(file("Score").string()), std::string::npos);
        EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::OK);
    }

    // The store saves again over the damage; copy and write reach the folder as one change.
    SharedObject::setLocation(mFolder);
    putRaw("Score", "not json");
    const int before = mChanges;
    EXPECT_TRUE(SharedObject::getLocal("Score")->update([](nlohmann::json& record) {
        record["games"] = 1;
        return true;
    }));
    // The copy made on reading, then the update (which does not copy the same text again).
    EXPECT_EQ(mChanges, before + 2);
    EXPECT_FALSE(fs::exists(file("Score").string() + ".damaged-" + std::to_string(damaged.size() + 2)));
    SharedObject::setLocation(mFolder);
    EXPECT_EQ(SharedObject::getLocal("Score")->data()["games"], 1);
}

TEST_F(StoreFolderTest, AnUnusableRecordIsKeptOnceAcrossStarts) {
    putRaw("Save", "{\"save1\": broken");
    for (int start = 0; start < 3; ++start) {
        SharedObject::setLocation(mFolder);
        EXPECT_TRUE(SharedObject::getLocal("Save")->isEmpty());
    }
    EXPECT_EQ(slurp(file("Save").string() + ".damaged-1"), "{\"save1\": broken");
    EXPECT_FALSE(fs::exists(file("Save").string() + ".damaged-2"));
}

TEST_F(StoreFolderTest, AFailedWriteLeavesTheOldRecordWhole) {
    auto setting = SharedObject::getLocal("Setting");
    setting->data()["speed"] = 150;
    ASSERT_TRUE(setting->flush());
    // A folder in the way of the temporary file makes the next write fail before the record is touched.
    fs::create_directories(file("Setting").string() + ".tmp");
    setting->data()["speed"] = 50;
    EXPECT_FALSE(setting->flush());
    EXPECT_EQ(mChanges, 1);
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::WRITE_FAILED);
    EXPECT_FALSE(setting->update([](nlohmann::json& record) {
        record["speed"] = 60;
        return true;
    }));
    // Once the way is clear the next write succeeds and saving is reported as working again.
    fs::remove_all(file("Setting").string() + ".tmp");
    ASSERT_TRUE(setting->flush());
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::OK);
    fs::create_directories(file("Setting").string() + ".tmp");
    setting->data()["speed"] = 50;
    EXPECT_FALSE(setting->flush());
    SharedObject::setLocation(mFolder);
    EXPECT_EQ(SharedObject::getLocal("Setting")->data()["speed"], 60);

    // A temporary file left by a write cut short is not read, and the next write replaces it.
    fs::remove_all(file("Setting").string() + ".tmp");
    std::ofstream(file("Setting").string() + ".tmp") << "{\"speed\": 1";
    SharedObject::setLocation(mFolder);
    auto again = SharedObject::getLocal("Setting");
    EXPECT_EQ(again->data()["speed"], 60);
    again->data()["speed"] = 75;
    ASSERT_TRUE(again->flush());
    SharedObject::setLocation(mFolder);
    EXPECT_EQ(SharedObject::getLocal("Setting")->data()["speed"], 75);
}

// A change the folder could not take stays in use and is written with the next write that works, of any
// store.
TEST_F(StoreFolderTest, AChangeThatCouldNotBeWrittenIsWrittenOnceWritesWork) {
    putRaw("Score", R"({"mDic":{"compNum":37}})");
    auto score = SharedObject::getLocal("Score");
    const auto addGame = [&] {
        return score->updateText([&](std::string& text) {
            nlohmann::json record = std::as_const(*score).data();
            record["mDic"]["compNum"] = record["mDic"].value("compNum", 0) + 1;
            text = record.dump();
            return true;
        });
    };
    fs::create_directories(file("Score").string() + ".tmp");
    EXPECT_FALSE(addGame());
    EXPECT_FALSE(addGame());
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::WRITE_FAILED);
    EXPECT_EQ(score->data()["mDic"]["compNum"], 39);
    EXPECT_EQ(slurp(file("Score")), R"({"mDic":{"compNum":37}})");

    fs::remove_all(file("Score").string() + ".tmp");
    auto save = SharedObject::getLocal("Save");
    save->data()["save1"] = "game";
    ASSERT_TRUE(save->flush());
    EXPECT_EQ(slurp(file("Score")), R"({"mDic":{"compNum":39}})");
    EXPECT_TRUE(addGame());
    SharedObject::setLocation(mFolder);
    EXPECT_EQ(SharedObject::getLocal("Score")->data()["mDic"]["compNum"], 40);
}

TEST_F(StoreFolderTest, NamesMapToDistinctSafeFiles) {
    const std::vector<std::string> names = {"a/b", "a%2Fb", "..", "a.b", "a b", "ルール", "A", "a"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto store = SharedObject::getLocal(names[i]);
        store->data()["i"] = i;
        ASSERT_TRUE(store->flush()) << names[i];
        const std::string fileName = StoreFolder::fileNameFor(names[i]);
        EXPECT_EQ(fileName.find('/'), std::string::npos) << names[i];
        EXPECT_NE(fileName.substr(0, 1), ".") << names[i];
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()),
              static_cast<long>(names.size()));
    SharedObject::setLocation(mFolder);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(SharedObject::getLocal(names[i])->data()["i"], i) << names[i];
}

TEST_F(StoreFolderTest, UnusableLocationsReadEmptyAndSaveNothing) {
    fs::create_directories(mRoot);
    std::ofstream(mRoot / "file") << "{}";
    const std::vector<std::pair<std::string, StorageStatus::Saving>> cases = {
        {(mRoot / "file").string(), StorageStatus::Saving::UNUSABLE},
        {"relative/stores", StorageStatus::Saving::UNUSABLE},
    };
    for (const auto& [location, saving] : cases) {
        SCOPED_TRACE(location);
        SharedObject::setLocation(location);
        auto store = SharedObject::getLocal("Rule");
        EXPECT_TRUE(store->isEmpty());
        EXPECT_FALSE(store->isRead());
        store->data()["x"] = 1;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(StorageStatus::saving(), saving);
    }
    EXPECT_EQ(slurp(mRoot / "file"), "{}");
    EXPECT_FALSE(fs::exists("relative"));

    // Asked to only read: records show, nothing is written.
    SharedObject::setLocation(mFolder);
    auto rule = SharedObject::getLocal("Rule");
    rule->data()["x"] = 2;
    ASSERT_TRUE(rule->flush());
    SharedObject::setLocation(mFolder, SharedObject::Access::READ_ONLY);
    rule = SharedObject::getLocal("Rule");
    EXPECT_EQ(rule->data()["x"], 2);
    EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::READ_ONLY);
    rule->data()["x"] = 3;
    EXPECT_FALSE(rule->flush());
    SharedObject::setLocation(mFolder);
    EXPECT_EQ(SharedObject::getLocal("Rule")->data()["x"], 2);
}

}  // namespace
}  // namespace talvane
