// The real `talvane` program in demo mode under Xvfb: with the game speed stored at 300 beforehand, the
// table opens by itself (nobody taps), the demo plays every seat for a while, and the stored score
// records then count at least one finished game. A screenshot of the table stays in the build folder
// (tests/e2e_demo/demo-table.png).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace talvane {
namespace {

namespace fs = std::filesystem;

const fs::path PROGRAM = fs::path(TALVANE_BINARY_DIR) / "talvane";
const fs::path CONSOLE = fs::path(TALVANE_BINARY_DIR) / "talvane-console";
const fs::path OUTPUT = fs::path(TALVANE_BINARY_DIR) / "tests" / "e2e_demo";

class DemoEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PROGRAM)) << PROGRAM;
        ASSERT_TRUE(fs::exists(CONSOLE)) << CONSOLE;
        work = fs::temp_directory_path() / ("talvane-demo-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        fs::create_directories(OUTPUT);
    }
    void TearDown() override { fs::remove_all(work); }

    // Console lines for `commands` against the data folder's store.
    std::string console(const std::string& commands) {
        const fs::path in = work / "console.txt";
        std::ofstream(in) << commands;
        const std::string command =
            CONSOLE.string() + " --store " + (work / "data" / "talvane.db").string() + " < " + in.string();
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
            out += buffer;
        return out;
    }

    fs::path work;
};

TEST_F(DemoEndToEndTest, TheDemoPlaysWholeGamesAndRecordsThem) {
    ASSERT_NE(console("setS gSpeed 300\ngetS gSpeed\n").find("gSpeed:300"), std::string::npos);
    const fs::path shot = OUTPUT / "demo-table.png";
    const fs::path script = work / "demo.txt";
    std::ofstream(script) << "wait 47\nshot " << shot.string() << "\nwait 45\nquit\n";
    const fs::path err = work / "stderr.txt";
    const std::string command =
        "env -u SDL_VIDEODRIVER -u DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 1280x1024x24' " +
        PROGRAM.string() + " --demo --data-dir " + (work / "data").string() + " --size 432x768 --script " +
        script.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(err).rdbuf();
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors.str();
    EXPECT_TRUE(fs::exists(shot));

    const std::string scores = console("getSc compNum\n");
    const auto at = scores.find("compNum:");
    ASSERT_NE(at, std::string::npos) << scores;
    EXPECT_GE(std::stoi(scores.substr(at + 8)), 1) << scores;
}

}  // namespace
}  // namespace talvane
