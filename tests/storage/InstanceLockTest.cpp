// The single-instance lock: a second holder is refused with a readable reason, and the lock goes with its
// holder however it ends (released, destroyed, or killed).
#include "storage/InstanceLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
}  // namespace talvane
