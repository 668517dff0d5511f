// The real `talvane` program under Xvfb (432 x 768 window, a 320 x 532 unit app area): from the menu a
// script opens the settings, turns automatic passing on, slides to the rules, sets the pass limit to "no
// limit" through the picker's list, goes back with the back key, opens the records and goes back again;
// talvane-console then reads the stored values from the same data folder. The screenshots stay in the
// build folder (tests/e2e_screens/*.png) for people to look at.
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

#include "platform/sdl/PictureFile.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

const fs::path PROGRAM = fs::path(TALVANE_BINARY_DIR) / "talvane";
const fs::path CONSOLE = fs::path(TALVANE_BINARY_DIR) / "talvane-console";
const fs::path OUTPUT = fs::path(TALVANE_BINARY_DIR) / "tests" / "e2e_screens";

// Where the script taps, in app-area units (the menu's layout is 480 units high, stretched to the 569 of a
// 432 x 768 window with no ad band).
constexpr const char* MENU_SETTINGS = "160 373.7";
constexpr const char* MENU_RECORDS = "160 320.8";
constexpr const char* SETTING_AUTO_PASS = "274 172";  // the switch of the third row
constexpr const char* SETTING_TO_RULES = "282 22";    // the header's forward button
constexpr const char* RULE_PASS_PICKER = "253 100";   // the first row's picker
constexpr const char* PICKER_NO_LIMIT = "160 394.5";  // the sixth item of the open list, centred

class ScreensEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PROGRAM)) << PROGRAM;
        ASSERT_TRUE(fs::exists(CONSOLE)) << CONSOLE;
        work = fs::temp_directory_path() / ("talvane-screens-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        fs::create_directories(OUTPUT);
    }
    void TearDown() override { fs::remove_all(work); }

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
    fs::path shot(const std::string& name) const { return OUTPUT / (name + ".png"); }

    fs::path work;
};

TEST_F(ScreensEndToEndTest, ARuleAndASettingChangedByTapsAreStored) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* name : {"setting", "rule", "picker", "menu-after", "score"})
        fs::remove(shot(name));
    std::ostringstream steps;
    steps << "wait 1.5\n"
          << "tap " << MENU_SETTINGS << "\nwait 1\n"
          << "tap " << SETTING_AUTO_PASS << "\nwait 0.5\nshot " << shot("setting").string() << "\n"
          << "tap " << SETTING_TO_RULES << "\nwait 1\nshot " << shot("rule").string() << "\n"
          << "tap " << RULE_PASS_PICKER << "\nwait 0.5\nshot " << shot("picker").string() << "\n"
          << "tap " << PICKER_NO_LIMIT << "\nwait 0.5\n"
          << "key back\nwait 1\nshot " << shot("menu-after").string() << "\n"
          << "tap " << MENU_RECORDS << "\nwait 1\nshot " << shot("score").string() << "\n"
          << "key back\nwait 1\nquit\n";
    const fs::path script = work / "script.txt";
    std::ofstream(script) << steps.str();
    const fs::path err = work / "stderr.txt";
    // See tests/e2e for why the leak check is off for the program under X.
    const std::string command =
        "env -u SDL_VIDEODRIVER -u DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n " +
        std::to_string(200 + ::getpid() % 500) + " -s '-screen 0 1280x1024x24' " + PROGRAM.string() +
        " --lang ja --data-dir " + (work / "data").string() + " --size 432x768 --script " + script.string() +
        " 2>" + err.string();
    const int raw = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(err).rdbuf();
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors.str();

    const std::string stored = console("getS auPass\ngetR nPass\ngetS gSpeed\n");
    EXPECT_NE(stored.find("auPass:ON"), std::string::npos) << stored;
    EXPECT_NE(stored.find("nPass:-1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("gSpeed:100"), std::string::npos) << "nothing else changed\n" << stored;

    // The screens are light; the menu they leave is the green felt again.
    auto lightShare = [](const fs::path& file) {
        std::string error;
        auto picture = PictureFile::load(file.string(), error);
        if (!picture) return -1.0;
        int light = 0, total = 0;
        for (int y = 0; y < picture->height(); y += 5) {
            for (int x = 0; x < picture->width(); x += 5) {
                const uint32_t c = picture->pixel(x, y);
                light += ((c >> 16) & 0xFF) > 0xC8 && ((c >> 8) & 0xFF) > 0xC8 && (c & 0xFF) > 0xC8;
                ++total;
            }
        }
        return static_cast<double>(light) / total;
    };
    for (const char* name : {"setting", "rule", "score"})
        EXPECT_GT(lightShare(shot(name)), 0.5) << name;
    EXPECT_LT(lightShare(shot("picker")), 0.5) << "the open list dims the screen";
    EXPECT_LT(lightShare(shot("menu-after")), 0.1);
}

}  // namespace
}  // namespace talvane
