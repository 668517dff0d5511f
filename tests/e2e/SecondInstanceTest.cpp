// The real program's start on stores it may not use: a data folder another program holds is refused at once
// with status 1 and a reason (before any window opens), and a relative HOME names no data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/InstanceLock.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

const fs::path PROGRAM = fs::path(TALVANE_BINARY_DIR) / "talvane";

// Runs the program with the shell prefix and flags; its exit status and what it wrote on stderr. A start that
// gets past the stores quits at once.
std::pair<int, std::string> runGame(const fs::path& work, const std::string& prefix,
                                    const std::string& flags) {
    std::ofstream(work / "quit.txt") << "quit\n";
    const std::string command = "cd " + work.string() + " && " + prefix + " " + PROGRAM.string() + " " +
                                flags + " --size 64x64 --script " + (work / "quit.txt").string() + " 2> " +
                                (work / "err.txt").string() + " > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(work / "err.txt");
    std::stringstream text;
    text << in.rdbuf();
    return {WEXITSTATUS(status), text.str()};
}

TEST(GameStartTest, StoresItMayNotUseStopTheStartWithAReason) {
    ASSERT_TRUE(fs::exists(PROGRAM)) << PROGRAM << " is not built";
    const fs::path work = fs::path(::testing::TempDir()) / "talvane-second-instance";
    fs::remove_all(work);
    fs::create_directories(work / "data");

    InstanceLock holder;
    std::string error;
    ASSERT_TRUE(holder.acquire((work / "data" / "talvane.db").string(), error)) << error;
    const auto [status, err] = runGame(work, "", "--data-dir " + (work / "data").string());
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("another Talvane is already running"), std::string::npos) << err;
    holder.release();

    const auto [relStatus, relErr] = runGame(work, "env -u XDG_DATA_HOME HOME=rel", "");
    EXPECT_EQ(relStatus, 1);
    EXPECT_NE(relErr.find("cannot tell the data folder"), std::string::npos) << relErr;
    EXPECT_FALSE(fs::exists(work / "rel")) << "nothing is made under the current folder";
    fs::remove_all(work);
}

}  // namespace
}  // namespace talvane
