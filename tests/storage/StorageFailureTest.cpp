// A stores file that is busy, may not be read, may only be read, sits on a full disk, or is damaged: the
// records that are in it are never lost or moved away unasked, the player is told (StorageStatus), and
// saving resumes once the file is usable again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "FaultyVfs.hpp"
#include "StoreFileFixture.hpp"
#include "storage/StorageDatabase.hpp"

namespace talvane::test {
namespace {

using Saving = StorageStatus::Saving;

class StorageFailureTest : public StoreFileTest {
  protected:
    // The compNum of the Score store as this run reads it; -1 when the store reads as empty.
    static int compNum() {
        const auto& d = SharedObject::getLocal("Score")->data();
        return d.contains("mDic") ? d["mDic"].value("compNum", -1) : -1;
    }
    // A start of the game: a new location, the stores read, a record written (as the game does at once).
    // A game's result as the score store writes it: one transaction on the record as the file holds it
    // (or, while changes wait to be written, as they left it).
    static bool addGame(int points) {
        auto score = SharedObject::getLocal("Score");
        return score->updateText([&](std::string& text) {
            nlohmann::json record = std::as_const(*score).data();
            nlohmann::json& dic = record["mDic"];
            dic["compNum"] = dic.value("compNum", 0) + 1;
            dic["tScore"] = dic.value("tScore", 0) + points;
            text = record.dump();
            return true;
        });
    }
    static std::string scoreText(int compNum, int tScore) {
        return nlohmann::json{{"mDic", {{"compNum", compNum}, {"tScore", tScore}}}}.dump();
    }
    static bool start(const std::string& path) {
        SharedObject::setLocation(path);
        SharedObject::getLocal("Score");
        auto save = SharedObject::getLocal("Save");
        save->data()["save1"] = "a game in progress";
        return save->flush();
    }
};

TEST_F(StorageFailureTest, ABusyFileShowsWhatItLastHeldAndGamesPlayedMeanwhileAllCount) {
    struct Lock {
        const char* kind;
        const char* sql;
        int compNum, tScore;  // what the file holds once the other program is done
    };
    const Lock locks[] = {
        {"rollback journal, exclusive transaction",
         "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; UPDATE stores SET record = 'uncommitted';", 37, 500},
        {"exclusive locking mode",
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE stores SET record = 'uncommitted';", 37,
         500},
        {"exclusive locking mode, its own commit still in its WAL",
         "PRAGMA locking_mode=EXCLUSIVE; UPDATE stores SET record = '{\"mDic\":{\"compNum\":40,"
         "\"tScore\":600}}' WHERE name = 'Score'; BEGIN EXCLUSIVE;",
         40, 600},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.kind);
        seedScore();
        putRaw("Save", R"({"save1":"the game in progress before"})");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock.sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);

        // While held: nothing saved, nothing moved, and the records read as the file last held them.
        EXPECT_FALSE(start(mPath));
        EXPECT_EQ(StorageStatus::saving(), Saving::BUSY);
        EXPECT_FALSE(SharedObject::getLocal("Score")->isRead());
        EXPECT_EQ(compNum(), lock.compNum);
        EXPECT_TRUE(otherFiles().empty()) << "a busy file is not damaged";
        EXPECT_FALSE(addGame(30));
        EXPECT_EQ(compNum(), lock.compNum + 1);

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The next write finds the file free: the game played while held is written with it, and so is the
        // saved game that could not be.
        EXPECT_TRUE(addGame(10));
        EXPECT_EQ(StorageStatus::saving(), Saving::OK);
        EXPECT_EQ(compNum(), lock.compNum + 2);
        SharedObject::setLocation(":memory:");
        EXPECT_EQ(stored(mPath, "Score"), scoreText(lock.compNum + 2, lock.tScore + 40));
        EXPECT_EQ(stored(mPath, "Save"), R"({"save1":"a game in progress"})");
        EXPECT_TRUE(kept(mPath).empty());
    }
}

TEST_F(StorageFailureTest, ResultsMadeWhileWritesFailAreWrittenOnceTheyWorkAndNeverUndone) {
    struct Case {
        const char* what;
        // What another program writes to the file between the failure and the next write that works.
        const char* meanwhile;
        const char* written;  // the Score record then
        bool theirsKept;      // the other program's record kept aside (it changed what was changed here)
    };
    const Case cases[] = {
        {"the file unchanged", nullptr, R"({"mDic":{"compNum":38,"tScore":530}})", false},
        {"another field changed in the file", R"({"mDic":{"compNum":37,"fstNum":4,"tScore":500}})",
         R"({"mDic":{"compNum":38,"fstNum":4,"tScore":530}})", false},
        {"the same field changed in the file", R"({"mDic":{"compNum":40,"tScore":500}})",
         R"({"mDic":{"compNum":38,"tScore":530}})", true},
    };
    for (const Case& c : cases) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (whole ? ", changed through update" : ", through updateText"));
            FaultyVfs vfs;
            seedScore();
            SharedObject::setLocation(mPath);
            EXPECT_EQ(compNum(), 37);
            FaultyVfs::faults.failWrite = true;
            EXPECT_FALSE(whole ? SharedObject::getLocal("Score")->update([](nlohmann::json& record) {
                record["mDic"]["compNum"] = 38;
                record["mDic"]["tScore"] = 530;
                return true;
            })
                               : addGame(30));
            EXPECT_EQ(StorageStatus::saving(), Saving::WRITE_FAILED);
            EXPECT_TRUE(SharedObject::getLocal("Score")->hasUnsavedChanges());
            // Further failing writes neither undo it nor lose it.
            SharedObject::getLocal("Save")->data()["save1"] = "a turn played on the full disk";
            EXPECT_FALSE(SharedObject::getLocal("Save")->flush());
            EXPECT_EQ(compNum(), 38);
            EXPECT_EQ(SharedObject::getLocal("Score")->data()["mDic"]["tScore"], 530);

            FaultyVfs::faults.failWrite = false;
            if (c.meanwhile) {
                sqlite3* other = nullptr;
                ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
                const std::string sql =
                    "UPDATE stores SET record = '" + std::string(c.meanwhile) + "' WHERE name = 'Score'";
                ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(other);
            }
            // A write of another store works: the waiting result goes with it.
            auto save = SharedObject::getLocal("Save");
            save->data()["save1"] = "next turn";
            EXPECT_TRUE(save->flush());
            EXPECT_EQ(StorageStatus::saving(), Saving::OK);
            EXPECT_FALSE(SharedObject::getLocal("Score")->hasUnsavedChanges());
            EXPECT_EQ(stored(mPath, "Score"), c.written);
            const auto copies = kept(mPath);
            EXPECT_EQ(copies.size(), c.theirsKept ? 1u : 0u);
            if (c.theirsKept && !copies.empty()) {
                EXPECT_EQ(copies[0].record, c.meanwhile);
            }
            // The next game counts from there, here and after a restart.
            EXPECT_TRUE(addGame(30));
            SharedObject::setLocation(mPath);
            EXPECT_EQ(compNum(), 39);
            SharedObject::setLocation(":memory:");
            fs::remove_all(mRoot);
            fs::create_directories(mRoot);
        }
    }
}

// Runs body in a child process as the user "nobody" (65534) and answers what it printed; none when this
// process cannot change its user (it is not root).
std::optional<std::string> asNobody(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return std::nullopt;
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string out = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "cannot become nobody";
        if (out.empty()) out = "ok";
        [[maybe_unused]] auto n = ::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
}

// What a start on a file that may not be read must show: nothing read, nothing written; empty when so.
std::string startOnUnreadableFile(const std::string& path) {
    std::string problems;
    for (int run = 0; run < 2; ++run) {
        SharedObject::setLocation(path);
        auto score = SharedObject::getLocal("Score");
        if (!score->isEmpty()) problems += "the score read; ";
        score->data()["mDic"] = {{"compNum", 0}};
        if (score->flush()) problems += "a record was written; ";
        if (StorageStatus::saving() != StorageStatus::Saving::NOT_PERMITTED)
            problems += "status is not NOT_PERMITTED; ";
    }
    SharedObject::setLocation(":memory:");
    return problems;
}

TEST_F(StorageFailureTest, AFileThatMayNotBeReadIsLeftAsItIs) {
    seedScore();
    const std::string before = bytes(mPath);
    {
        SCOPED_TRACE("an injected open failure");
        FaultyVfs vfs;
        FaultyVfs::faults.failOpen = true;
        EXPECT_EQ(startOnUnreadableFile(mPath), "");
    }
    EXPECT_EQ(bytes(mPath), before);
    EXPECT_TRUE(otherFiles().empty());

    SCOPED_TRACE("mode 000");
    fs::permissions(mRoot, fs::perms::all);
    fs::permissions(mPath, fs::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(startOnUnreadableFile(mPath), "");
    } else if (auto out = asNobody([&] { return startOnUnreadableFile(mPath); })) {
        EXPECT_EQ(*out, "ok");
    }
    fs::permissions(mPath, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(bytes(mPath), before);
    EXPECT_TRUE(otherFiles().empty());
    SharedObject::setLocation(mPath);
    EXPECT_EQ(compNum(), 37);
}

// Mounts a tmpfs of the given size on the folder for the life of the object (root only).
class TinyDisk {
  public:
    TinyDisk(const fs::path& folder, const std::string& size) : mFolder(folder) {
        mMounted =
            ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~TinyDisk() {
        if (mMounted) ::umount2(mFolder.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mMounted; }
    bool remountReadOnly() {
        return ::mount("tmpfs", mFolder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills what is left of the disk.
    void fill() {
        std::ofstream out(mFolder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) {
        }
    }

  private:
    fs::path mFolder;
    bool mMounted = false;
};

TEST_F(StorageFailureTest, ReadOnlyFileOrFolderShowsTheRecordsAndWritesNothing) {
    seedScore();
    {
        SCOPED_TRACE("injected: nothing may be opened for writing");
        FaultyVfs vfs;
        const std::string before = bytes(mPath);
        FaultyVfs::faults.failReadWriteOpen = true;
        EXPECT_FALSE(start(mPath));
        EXPECT_EQ(StorageStatus::saving(), Saving::READ_ONLY);
        EXPECT_EQ(compNum(), 37);
        SharedObject::setLocation(":memory:");
        EXPECT_EQ(bytes(mPath), before);
    }
    const fs::path folder = mRoot / "ro";
    fs::create_directories(folder);
    TinyDisk disk(folder, "1m");
    if (!disk.mounted()) {
        std::cout << "[  NOTE    ] read-only filesystem skipped: needs root to mount one\n";
        return;
    }
    SCOPED_TRACE("a read-only filesystem");
    const std::string path = (folder / "stores.db").string();
    SharedObject::setLocation(path);
    SharedObject::getLocal("Score")->data()["mDic"] = {{"compNum", 37}};
    ASSERT_TRUE(SharedObject::getLocal("Score")->flush());
    SharedObject::setLocation(":memory:");
    ASSERT_TRUE(disk.remountReadOnly());
    EXPECT_FALSE(start(path));
    EXPECT_EQ(StorageStatus::saving(), Saving::READ_ONLY);
    EXPECT_EQ(compNum(), 37);
    SharedObject::setLocation(":memory:");
}

TEST_F(StorageFailureTest, AFullDiskLosesNothingAndSavingResumesWithSpace) {
    {
        SCOPED_TRACE("injected write failure");
        FaultyVfs vfs;
        seedScore();
        FaultyVfs::faults.failWrite = true;
        // Three starts on the full disk: nothing is moved, nothing deleted, the score always reads.
        for (int run = 0; run < 3; ++run) {
            EXPECT_FALSE(start(mPath));
            EXPECT_EQ(StorageStatus::saving(), Saving::WRITE_FAILED);
            EXPECT_NE(StorageStatus::savingDetail().find("full"), std::string::npos)
                << StorageStatus::savingDetail();
            EXPECT_EQ(compNum(), 37);
            EXPECT_TRUE(otherFiles().empty());
        }
        FaultyVfs::faults.failWrite = false;
        EXPECT_TRUE(SharedObject::getLocal("Save")->flush());
        EXPECT_EQ(StorageStatus::saving(), Saving::OK);
        SharedObject::setLocation(":memory:");
        EXPECT_EQ(stored(mPath, "Save"), R"({"save1":"a game in progress"})");
    }
    const fs::path folder = mRoot / "tiny";
    fs::create_directories(folder);
    TinyDisk disk(folder, "256k");
    if (!disk.mounted()) {
        std::cout << "[  NOTE    ] real full disk skipped: needs root to mount a tmpfs\n";
        return;
    }
    SCOPED_TRACE("a full tmpfs");
    const std::string path = (folder / "stores.db").string();
    SharedObject::setLocation(path);
    SharedObject::getLocal("Score")->data()["mDic"] = {{"compNum", 37}};
    ASSERT_TRUE(SharedObject::getLocal("Score")->flush());
    SharedObject::setLocation(":memory:");
    disk.fill();
    for (int run = 0; run < 3; ++run) {
        auto save = (SharedObject::setLocation(path), SharedObject::getLocal("Save"));
        EXPECT_EQ(compNum(), 37);
        save->data()["save1"] = std::string(64 * 1024, 'g');  // more than a WAL frame can find room for
        EXPECT_FALSE(save->flush());
        EXPECT_NE(StorageStatus::saving(), Saving::OK);
    }
    SharedObject::setLocation(":memory:");
    fs::remove(folder / "filler");
    EXPECT_TRUE(start(path));
    EXPECT_EQ(compNum(), 37);
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    SharedObject::setLocation(":memory:");
}

TEST_F(StorageFailureTest, PathsThatNameNoFileAreRefusedAndNothingIsMade) {
    fs::create_directories(mRoot / "folder.db");
    const std::string paths[] = {"relative/stores.db", (mRoot / "folder.db").string(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(start(path));
        EXPECT_EQ(StorageStatus::saving(), Saving::UNUSABLE);
    }
    EXPECT_FALSE(fs::exists("relative"));
    EXPECT_TRUE(fs::is_empty(mRoot / "folder.db"));
}

// Whatever damage the file takes, its original bytes stay recoverable: the whole file kept aside as it was,
// or every record it held still in the live file or in the kept records.
class DamagedFileTest : public StorageFailureTest {
  protected:
    void SetUp() override {
        StorageFailureTest::SetUp();
        SharedObject::setLocation(mPath);
        const nlohmann::json records[] = {
            {{"mDic", {{"compNum", 37}, {"tScore", 500}, {"fstNum", 20}}}},
            {{"mDic", {{"nPass", 2}, {"tType", 1}}}},
            {{"mDic", {{"gSpeed", 150}}}},
            {{"save1", {{"mState", "wait_discard"}, {"mSeed", 12345}, {"cards", std::string(6000, 'c')}}}},
        };
        const char* names[] = {"Score", "Rule", "Setting", "Save"};
        for (size_t i = 0; i < std::size(names); ++i) {
            auto store = SharedObject::getLocal(names[i]);
            store->data() = records[i];
            ASSERT_TRUE(store->flush());
        }
        SharedObject::setLocation(":memory:");
        mOriginal = bytes(mPath);
        ASSERT_EQ(mOriginal.size() % 4096, 0u);
        ASSERT_GE(mOriginal.size(), 3 * 4096u);
        for (const char* n : names)
            mRecords.emplace_back(n, *stored(mPath, n));
    }

    // Opens the damaged bytes as the game would, writes, and checks what the file held is still there.
    void openDamagedAndCheck(const std::string& damaged, const std::string& what) {
        SCOPED_TRACE(what);
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        writeBytes(mPath, damaged);
        SharedObject::setLocation(mPath);
        for (const auto& [name, text] : mRecords)
            SharedObject::getLocal(name);
        auto setting = SharedObject::getLocal("Setting");
        setting->data()["mDic"]["seVol"] = 50;
        setting->flush();
        SharedObject::setLocation(":memory:");

        if (fs::exists(mPath + ".damaged-1")) {
            EXPECT_EQ(bytes(mPath + ".damaged-1"), damaged);
            return;
        }
        // The file passed SQLite's check: each record is unchanged, written on top of what it held (Setting),
        // or kept aside as it was.
        const auto copies = kept(mPath);
        for (const auto& [name, text] : mRecords) {
            const auto damagedText = storedIn(damaged, name);
            if (!damagedText) continue;
            const auto live = stored(mPath, name);
            bool found = live == damagedText;
            for (const auto& k : copies)
                found = found || (k.name == name && k.record == *damagedText);
            if (name == "Setting" && live) {
                auto before = nlohmann::json::parse(*damagedText, nullptr, false);
                auto after = nlohmann::json::parse(*live);
                if (before.is_object() && before.contains("mDic") && before["mDic"].is_object()) {
                    before["mDic"]["seVol"] = 50;
                    found = found || before == after;
                }
            }
            EXPECT_TRUE(found) << name << " held " << *damagedText;
        }
    }
    // The record text a copy of the given file bytes holds under name, read by SQLite directly.
    std::optional<std::string> storedIn(const std::string& fileBytes, const std::string& name) {
        const std::string copy = (mRoot.parent_path() / (mRoot.filename().string() + "-copy.db")).string();
        writeBytes(copy, fileBytes);
        auto text = stored(copy, name);
        fs::remove(copy);
        return text;
    }

    std::string mOriginal;
    std::vector<std::pair<std::string, std::string>> mRecords;
};

TEST_F(DamagedFileTest, TruncatedAtEveryPageBoundary) {
    for (size_t size = 4096; size < mOriginal.size(); size += 4096) {
        openDamagedAndCheck(mOriginal.substr(0, size), "truncated to " + std::to_string(size));
        EXPECT_TRUE(fs::exists(mPath + ".damaged-1")) << "a file missing pages is damage: " << size;
    }
    // A cut inside the first page too.
    openDamagedAndCheck(mOriginal.substr(0, 100), "truncated to 100");
}

// A damaged file whose WAL holds commits not yet in it: both go aside byte for byte, nothing checkpointed.
TEST_F(DamagedFileTest, ADamagedFileGoesAsideWithItsWalExactlyAsFound) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA wal_autocheckpoint=0; UPDATE stores SET record = "
                           "'{\"mDic\":{\"compNum\":38,\"tScore\":530}}' WHERE name = 'Score';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The commit stays in the WAL, as when the program was killed before a checkpoint.
    sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(fs::exists(mPath + "-wal"));
    // Page 4, the root of the kept records, which the WAL does not hold: a page type that does not exist.
    std::string damaged = bytes(mPath);
    damaged[3 * 4096] = '\x55';
    writeBytes(mPath, damaged);
    const std::string wal = bytes(mPath + "-wal");
    ASSERT_GT(wal.size(), 32u);
    fs::remove(mPath + "-shm");

    SharedObject::setLocation(mPath);
    auto score = SharedObject::getLocal("Score");
    EXPECT_TRUE(score->isEmpty());
    score->data()["mDic"] = {{"compNum", 1}};
    EXPECT_TRUE(score->flush());
    SharedObject::setLocation(":memory:");
    EXPECT_TRUE(bytes(mPath + ".damaged-1") == damaged) << "the damaged file was changed";
    EXPECT_TRUE(bytes(mPath + ".damaged-1-wal") == wal) << "its WAL was changed";
    EXPECT_FALSE(fs::exists(mPath + "-wal.kept"));
    EXPECT_EQ(stored(mPath, "Score"), R"({"mDic":{"compNum":1}})");
}

TEST_F(DamagedFileTest, RandomByteFlips) {
    std::mt19937 gen(20240611);
    for (int trial = 0; trial < 60; ++trial) {
        std::string damaged = mOriginal;
        const int flips = 1 + trial % 5;
        std::string what = "trial " + std::to_string(trial) + ":";
        for (int f = 0; f < flips; ++f) {
            const size_t at = std::uniform_int_distribution<size_t>(0, damaged.size() - 1)(gen);
            damaged[at] = static_cast<char>(damaged[at] ^ std::uniform_int_distribution<int>(1, 255)(gen));
            what += " " + std::to_string(at);
        }
        openDamagedAndCheck(damaged, what);
    }
}

}  // namespace
}  // namespace talvane::test
