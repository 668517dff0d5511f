// The real `talvane` program: refused flags and scripts stop it before a window opens (status 2), and under
// Xvfb a script waits for the menu, takes a screenshot, opens the records and the settings and closes each
// with the back key, and quits with status 0. The screenshots stay in the build
// folder (tests/e2e/loading-ja.png, menu-ja.png, menu-en.png, ...) for people to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/PictureFile.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

const fs::path PROGRAM = fs::path(TALVANE_BINARY_DIR) / "talvane";
const fs::path OUTPUT = fs::path(TALVANE_BINARY_DIR) / "tests" / "e2e";

// Menu button centres on a 432 x 768 window: the app area is 320 x 569 units (no ad band on the desktop),
// the layout 480 units high.
constexpr float LAYOUT_RATIO = 569.0f / 480.0f;

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PROGRAM)) << PROGRAM;
        work = fs::temp_directory_path() / ("talvane-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "data");
        fs::create_directories(OUTPUT);
    }
    void TearDown() override { fs::remove_all(work); }

    struct Run {
        int status = -1;
        std::string errors;
    };
    // Runs the program with `args` in a clean display environment; under Xvfb when `display`. `env` adds
    // variables ("NAME=value ..."); by default the sound goes to SDL's dummy device.
    // With `windowManager`, openbox runs on the display first (fullscreen needs a window manager on X11).
    Run run(const std::string& args, bool display, const std::string& env = "SDL_AUDIODRIVER=dummy",
            bool windowManager = false) {
        const fs::path err = work / "stderr.txt";
        // SDL loads the X libraries at run time and unloads them at exit, so what they keep for the process
        // shows up as leaks from an unknown module that no suppression can name. The program's own
        // objects are leak-checked by the headless start-up tests, which run the same code. A program that
        // hangs is stopped, so the test fails rather than waits.
        std::string command = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER " +
                              env + " ASAN_OPTIONS=detect_leaks=0 timeout 120 ";
        // Each process searches for a free display from its own number, so parallel tests that also start
        // Xvfb do not race for the same one.
        if (display) {
            command +=
                "xvfb-run -a -n " + std::to_string(200 + ::getpid() % 500) + " -s '-screen 0 1280x1024x24' ";
        }
        if (windowManager) {
            command +=
                "sh -c 'openbox >/dev/null 2>&1 & sleep 0.5; exec " + PROGRAM.string() + " " + args + "'";
        } else {
            command += PROGRAM.string() + " " + args;
        }
        command += " 2>" + err.string();
        const int raw = std::system(command.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        r.errors = text.str();
        return r;
    }
    // The window's record in the data folder's stores, after the program ended.
    nlohmann::json storeRecord(const std::string& name) {
        SharedObject::setLocation((work / "data" / "talvane.db").string());
        const nlohmann::json record = SharedObject::getLocal(name)->data();
        SharedObject::setLocation(":memory:");
        return record;
    }
    static bool xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
    static bool openbox() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }
    std::string script(const std::string& text) {
        const fs::path p = work / "script.txt";
        std::ofstream(p) << text;
        return p.string();
    }
    std::string flags(const std::string& lang, const std::string& scriptPath) {
        return "--lang " + lang + " --data-dir " + (work / "data").string() + " --script " + scriptPath;
    }

    fs::path work;
};

TEST_F(EndToEndTest, RefusedFlagsAndScriptsStopBeforeAnyWindowWithStatus2) {
    struct Case {
        std::string args;
        std::string mentions;
    };
    const std::string badScript = script("wait 1\ntap 160\n");
    const Case cases[] = {
        {"--fullscreen", "unknown flag \"--fullscreen\""},
        {"--size 10x10", "--size"},
        {"--script " + (work / "missing.txt").string(), "cannot read the script"},
        {"--script " + badScript, "script line 2: \"tap\""},
    };
    for (const Case& c : cases) {
        // No display at all: reaching the window would fail differently.
        const Run r = run(c.args, false);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.mentions), std::string::npos) << r.errors;
    }
    EXPECT_EQ(run("--help", false).status, 0);
    EXPECT_EQ(run("--version", false).status, 0);
}

TEST_F(EndToEndTest, WithoutADisplayItStopsAtOnceUnlessTheOffscreenDriverIsAskedFor) {
    const Run r = run("--data-dir " + (work / "data").string(), false);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_EQ(r.errors, "talvane: no display: set DISPLAY or run under a desktop session\n");
    EXPECT_FALSE(fs::exists(work / "data" / "talvane.db")) << "stops before anything starts";
    // Tests name the offscreen driver and get it.
    const Run offscreen =
        run(flags("en", script("wait 1\nquit\n")), false, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(offscreen.status, 0) << offscreen.errors;
}

// Under Xvfb with a window manager, the sound left to SDL's own choice (the machines running this have no
// sound card):
// F11 fills the display and the layout follows, Alt+Enter goes back, Ctrl+Q quits keeping the game and
// the window's place, the next start opens the window at the size it had, and libasound's probing
// stays silent.
TEST_F(EndToEndTest, DesktopKeysFullscreenQuitAndTheRememberedWindow) {
    if (!xvfb() || !openbox()) GTEST_SKIP() << "xvfb-run or openbox is not installed";
    const fs::path windowed = work / "windowed.png", full = OUTPUT / "fullscreen.png",
                   back = work / "back.png";
    const float startY = 226.0f * 532.0f / 480.0f;
    const std::string steps = "wait 1.5\nshot " + windowed.string() + "\nkey f11\nwait 0.5\nshot " +
                              full.string() + "\nkey alt+enter\nwait 0.5\nshot " + back.string() +
                              "\ntap 160 " + std::to_string(startY) + "\nwait 2\nkey ctrl+q\nwait 30\n";
    // 486 x 864 has the shape of 432 x 768, so the start button is where it is there.
    const Run first = run("--size 486x864 " + flags("en", script(steps)), true, "", true);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.errors.find("ALSA"), std::string::npos) << first.errors;

    std::string error;
    const auto a = PictureFile::load(windowed.string(), error);
    const auto b = PictureFile::load(full.string(), error);
    const auto c = PictureFile::load(back.string(), error);
    ASSERT_TRUE(a && b && c) << error;
    EXPECT_EQ(a->width(), 486);
    // Fullscreen on the 1280 x 1024 screen: the app area is laid out again, as tall as the screen and at
    // most 3:4 wide, between bars.
    EXPECT_EQ(b->width(), 768);
    EXPECT_GT(b->height(), a->height());
    EXPECT_EQ(c->width(), a->width());
    EXPECT_EQ(c->height(), a->height());

    // Ctrl+Q went out the way closing the window does: the game and the window's place are kept.
    EXPECT_FALSE(storeRecord("Save").empty());
    const nlohmann::json place = storeRecord("window");
    EXPECT_EQ(place.value("width", 0), 486) << place.dump();
    EXPECT_EQ(place.value("height", 0), 864) << place.dump();
    EXPECT_EQ(place.value("fullscreen", true), false);

    // The next start, without --size, opens the window as it was.
    const fs::path again = work / "again.png";
    const Run second = run(flags("en", script("wait 1.5\nshot " + again.string() + "\nquit\n")), true,
                           "SDL_AUDIODRIVER=dummy", true);
    ASSERT_EQ(second.status, 0) << second.errors;
    const auto d = PictureFile::load(again.string(), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->width(), 486);
    EXPECT_EQ(d->height(), a->height());
    EXPECT_EQ(storeRecord("window"), place);
}

TEST_F(EndToEndTest, TheMenuShowsUnderXvfbAndTheScriptQuitsCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const float scoreY = 270.65f * LAYOUT_RATIO, settingY = 315.3f * LAYOUT_RATIO;
    for (const std::string lang : {"ja", "en"}) {
        SCOPED_TRACE(lang);
        const fs::path shot = OUTPUT / ("menu-" + lang + ".png");
        const fs::path after = work / "after.png";
        fs::remove(shot);
        const fs::path loading = OUTPUT / ("loading-" + lang + ".png");
        // The script's first step runs on the first frame, which shows the loading screen.
        const std::string steps = "shot " + loading.string() + "\nwait 1.5\nshot " + shot.string() +
                                  "\ntap 160 " + std::to_string(scoreY) +
                                  "\nwait 1\nkey back\nwait 1\ntap 160 " + std::to_string(settingY) +
                                  "\nwait 1\nkey back\nwait 1\nshot " + after.string() + "\nquit\n";
        const Run r = run(flags(lang, script(steps)), true);
        ASSERT_EQ(r.status, 0) << r.errors;

        std::string error;
        const auto first = PictureFile::load(loading.string(), error);
        ASSERT_TRUE(first) << error;
        // Black, with the bar's gray track at 0.65 of the height.
        EXPECT_EQ(first->pixel(first->width() / 2, first->height() / 3) & 0xFFFFFF, 0u);
        const uint32_t track = first->pixel(first->width() / 2 + 80, first->height() * 65 / 100);
        EXPECT_GT(track & 0xFF, 0x18u);
        EXPECT_LT(track & 0xFF, 0x60u);

        const auto picture = PictureFile::load(shot.string(), error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width(), 432);
        EXPECT_NEAR(picture->height(), 768, 1);
        // The felt covers most of the picture (a black window, or the loading screen, would not).
        int felt = 0, yellow = 0, total = 0;
        for (int y = 0; y < picture->height(); y += 3) {
            for (int x = 0; x < picture->width(); x += 3) {
                const uint32_t c = picture->pixel(x, y);
                const int r8 = (c >> 16) & 0xFF, g8 = (c >> 8) & 0xFF, b8 = c & 0xFF;
                ++total;
                felt += g8 > r8 + 30 && g8 > b8 && g8 > 40;
                yellow += r8 > 220 && g8 > 170 && b8 < 80;
            }
        }
        EXPECT_GT(felt, total * 6 / 10);
        EXPECT_GT(yellow, 20) << "the title";

        // The records and settings scenes slid in and the back key took each away: the menu as it was.
        const auto later = PictureFile::load(after.string(), error);
        ASSERT_TRUE(later) << error;
        ASSERT_EQ(later->width(), picture->width());
        ASSERT_EQ(later->height(), picture->height());
        int differing = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x)
                differing += picture->pixel(x, y) != later->pixel(x, y);
        }
        EXPECT_LT(differing, picture->width() * picture->height() / 100);
    }
}

// A window destroyed from outside (a window tool, a crashed window manager) ends the program as a close
// would: no X error, exit status 0, and the game in progress saved for the next start.
TEST_F(EndToEndTest, AWindowDestroyedFromOutsideSavesAndEndsCleanly) {
    for (const char* tool : {"xvfb-run", "xdotool"}) {
        if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed";
    }
    const float startY = 226.0f * LAYOUT_RATIO;
    const std::string steps = "wait 1.5\ntap 160 " + std::to_string(startY) + "\nwait 120\nquit\n";
    const fs::path err = work / "stderr.txt", status = work / "status.txt";
    const std::string inner = PROGRAM.string() + " " + flags("ja", script(steps)) + " 2>" + err.string() +
                              " & p=$!; sleep 8; timeout 30 xdotool search --sync --pid $p | head -n 1 | "
                              "xargs xdotool windowclose; wait $p; echo $? >" +
                              status.string();
    const std::string command =
        "env -u SDL_VIDEODRIVER -u DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a "
        "-n " +
        std::to_string(200 + ::getpid() % 500) + " -s '-screen 0 1280x1024x24' sh -c '" + inner + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream code, errors;
    code << std::ifstream(status).rdbuf();
    errors << std::ifstream(err).rdbuf();
    EXPECT_EQ(code.str(), "0\n") << errors.str();
    EXPECT_EQ(errors.str().find("X Error"), std::string::npos) << errors.str();

    // The table was up: the next start finds a game to put back.
    const std::string console = (fs::path(TALVANE_BINARY_DIR) / "talvane-console").string();
    const fs::path in = work / "console.txt";
    std::ofstream(in) << "load\n";
    const std::string ask = console + " --store " + (work / "data" / "talvane.db").string() + " < " +
                            in.string() + " > " + (work / "console-out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(ask.c_str()), 0);
    std::stringstream out;
    out << std::ifstream(work / "console-out.txt").rdbuf();
    EXPECT_EQ(out.str().find("no saved game"), std::string::npos) << out.str();
    // The loaded game prompts for what it waits for: a seat's turn, or a Joker exchange when the deal
    // put one up just then.
    EXPECT_NE(out.str().find("[eP]"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace talvane
