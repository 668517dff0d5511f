// The single-instance lock: a second holder is refused with a readable reason, and the lock goes with its
// holder however it ends (released, destroyed, or killed).
#include "storage/DataLocation.hpp"
#include "storage/InstanceLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "storage/SharedObject.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("talvane-lock-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        mStore = (mDir / "talvane.db").string();
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
    std::string mStore;
};

TEST_F(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    std::string error;
    InstanceLock first;
    ASSERT_TRUE(first.acquire(mStore, error)) << error;
    {
        InstanceLock second;
        EXPECT_FALSE(second.acquire(mStore, error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        EXPECT_NE(error.find(mStore), std::string::npos) << error;
        EXPECT_FALSE(second.held());
    }
    // Another stores file is another lock.
    InstanceLock elsewhere;
    EXPECT_TRUE(elsewhere.acquire((mDir / "other.db").string(), error)) << error;
    first.release();
    InstanceLock third;
    EXPECT_TRUE(third.acquire(mStore, error)) << error;
}

// Every name of one stores file (a link to it, a linked folder, a link made before the file) shares its lock.
TEST_F(InstanceLockTest, NamesOfOneFileThroughLinksShareOneLock) {
    fs::create_directories(mDir / "real");
    const fs::path file = mDir / "real" / "talvane.db";
    std::ofstream(file) << "";
    fs::create_symlink(file, mDir / "link.db");
    fs::create_symlink("real/talvane.db", mDir / "relative-link.db");
    fs::create_directory_symlink(mDir / "real", mDir / "linked-folder");
    fs::create_symlink(mDir / "real" / "later.db", mDir / "early-link.db");
    const std::vector<std::pair<fs::path, fs::path>> names = {
        {file, mDir / "link.db"},
        {file, mDir / "relative-link.db"},
        {file, mDir / "linked-folder" / "talvane.db"},
        {mDir / "real" / "later.db", mDir / "early-link.db"},
    };
    for (const auto& [real, other] : names) {
        SCOPED_TRACE(other.string());
        EXPECT_EQ(InstanceLock::lockPathFor(other.string()), real.string() + ".lock");
        std::string error;
        InstanceLock first;
        ASSERT_TRUE(first.acquire(other.string(), error)) << error;
        InstanceLock second;
        EXPECT_FALSE(second.acquire(real.string(), error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        if (other.parent_path() == mDir) {
            EXPECT_FALSE(fs::exists(other.string() + ".lock")) << "a lock beside the link";
        }
    }
    // A loop of links names no file, and locks without hanging.
    fs::create_symlink(mDir / "loop-b", mDir / "loop-a");
    fs::create_symlink(mDir / "loop-a", mDir / "loop-b");
    std::string error;
    InstanceLock loop;
    loop.acquire((mDir / "loop-a").string(), error);
}

TEST_F(InstanceLockTest, AKilledHolderLeavesTheLockFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        InstanceLock lock;
        std::string error;
        const char c = lock.acquire(mStore, error) ? 'y' : 'n';
        [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    std::string error;
    InstanceLock mine;
    EXPECT_FALSE(mine.acquire(mStore, error));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(mine.acquire(mStore, error)) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

// A folder made read-only after `fill` put its files in: a read-only file system when this process may mount
// one (root, to whom permissions do not apply), else mode 0555.
class ReadOnlyFolder {
  public:
    ReadOnlyFolder(const fs::path& folder, const std::function<void()>& fill) : mFolder(folder) {
        fs::create_directories(folder);
        mMounted = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
        fill();
        if (mMounted)
            mMounted = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        else
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    }
    ~ReadOnlyFolder() {
        if (mMounted) ::umount2(mFolder.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(mFolder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Whether the folder really is read-only to this process.
    bool works() const { return ::access(mFolder.c_str(), W_OK) != 0; }

  private:
    fs::path mFolder;
    bool mMounted = false;
};

TEST_F(InstanceLockTest, AFolderThatCannotBeWrittenRunsReadOnlyWithoutTheLock) {
    StorageStatus::setReporter([](const std::string&) {});
    struct Case {
        const char* what;
        bool lockFile;      // a lock file is already there
        const char* store;  // the stores file, inside the read-only folder
        bool record;        // the folder holds a stores file with a record
    };
    const Case cases[] = {
        {"the stores file, no lock file", false, "talvane.db", true},
        {"the stores file and its lock file", true, "talvane.db", true},
        {"a data folder not made yet", false, "not-made/talvane.db", false},
        {"nothing yet", false, "talvane.db", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = mDir / "ro";
        const std::string store = (folder / c.store).string();
        ReadOnlyFolder ro(folder, [&] {
            if (c.record) {
                SharedObject::setLocation(store);
                SharedObject::getLocal("Score")->data()["mDic"] = {{"compNum", 37}};
                ASSERT_TRUE(SharedObject::getLocal("Score")->flush());
                SharedObject::setLocation(":memory:");
            }
            if (c.lockFile) std::ofstream(InstanceLock::lockPathFor(store)) << "";
        });
        if (!ro.works()) {
            std::cout << "[  NOTE    ] read-only folder skipped: it can be written by this user\n";
            break;
        }
        std::string error;
        // The run's data folder is answered even where it cannot be made.
        const std::string dataFolder = fs::path(store).parent_path().string();
        EXPECT_EQ(DataLocation::folderOfRun(dataFolder, error), dataFolder) << error;
        InstanceLock lock;
        EXPECT_TRUE(lock.acquire(store, error)) << error;
        EXPECT_EQ(lock.held(), c.lockFile);
        // The stores read what there is, write nothing, and say so.
        SharedObject::setLocation(store);
        auto score = SharedObject::getLocal("Score");
        EXPECT_EQ(score->data().contains("mDic"), c.record);
        score->data()["mDic"] = {{"compNum", 38}};
        EXPECT_FALSE(score->flush());
        EXPECT_EQ(StorageStatus::saving(), StorageStatus::Saving::READ_ONLY) << StorageStatus::savingDetail();
        SharedObject::setLocation(":memory:");
    }
    StorageStatus::setReporter(nullptr);
}

}  // namespace
}  // namespace talvane
