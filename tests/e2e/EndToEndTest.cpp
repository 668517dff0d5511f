// The real `talvane` program: refused flags and scripts stop it before a window opens (status 2), a script
// step that times out ends it with status 1, and under Xvfb a script waits for the menu, takes a screenshot,
// opens the records and the settings and closes each with the back key, and quits with status 0; the desktop
// keys and a window destroyed from outside. The screenshots stay in the build folder
// (tests/e2e/loading-ja.png, menu-ja.png, menu-en.png, ...) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/EndToEndFixture.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Menu button centres on a 432 x 768 window: the app area is 320 x 569 units (no ad band on the desktop),
// the layout 480 units high.
constexpr float LAYOUT_RATIO = 569.0f / 480.0f;

class EndToEndTest : public test::EndToEndFixture {
  protected:
    EndToEndTest() : EndToEndFixture("e2e") {}

    // The window's record in the data folder's stores, after the program ended.
    nlohmann::json storeRecord(const std::string& name) {
        SharedObject::setLocation(storeFile().string());
        const nlohmann::json record = SharedObject::getLocal(name)->data();
        SharedObject::setLocation(":memory:");
        return record;
    }
    std::string flags(const std::string& lang, const std::string& scriptPath) {
        return "--lang " + lang + " --data-dir " + dataDir().string() + " --script " + scriptPath;
    }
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
        {"--script " + (work() / "missing.txt").string(), "cannot read the script"},
        {"--script " + badScript, "script line 2: \"tap\""},
    };
    for (const Case& c : cases) {
        // No display at all: reaching the window would fail differently.
        const Run r = run(c.args, Display::None);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.mentions), std::string::npos) << r.errors;
    }
    EXPECT_EQ(run("--help", Display::None).status, 0);
    EXPECT_EQ(run("--version", Display::None).status, 0);
}

TEST_F(EndToEndTest, WithoutADisplayItStopsAtOnceUnlessTheOffscreenDriverIsAskedFor) {
    const Run r = run("--data-dir " + dataDir().string(), Display::None);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_EQ(r.errors, "talvane: no display: set DISPLAY or run under a desktop session\n");
    EXPECT_FALSE(fs::exists(storeFile())) << "stops before anything starts";
    // Tests name the offscreen driver and get it.
    const Run offscreen = run(flags("en", script("wait 1\nquit\n")), Display::Offscreen);
    EXPECT_EQ(offscreen.status, 0) << offscreen.errors;
}

// A script step that fails ends the run with status 1 and says which line: an "until" whose games never
// finish (nobody plays on the menu) quits the program when its time is up, without the steps after it.
TEST_F(EndToEndTest, AnUntilThatTimesOutEndsTheProgramWithStatus1) {
    const fs::path never = work() / "never.png";
    const Run r = run(flags("en", script("until games 1 within 0.5\nshot " + never.string() + "\nquit\n")),
                      Display::Offscreen);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_NE(r.errors.find("talvane: script line 1: \"until games 1\" not reached within 0.5 seconds\n"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(fs::exists(never));
}

// A damaged or missing asset is named on stderr; without a needed picture or font the program stops with
// status 1 and says so, never showing a blank table; a damaged catalogue or four-colour deck only falls
// back. The program runs from a copy beside a copy of the assets, each case damaging one file.
TEST_F(EndToEndTest, DamagedAssetsAreNamedAndANeededOneStopsTheProgram) {
    const fs::path bin = work() / "bin";
    fs::create_directories(bin);
    std::error_code ec;
    fs::create_hard_link(programPath(), bin / "talvane", ec);
    if (ec) fs::copy_file(programPath(), bin / "talvane");
    const fs::path assets = programPath().parent_path() / "assets";
    for (const auto& e : fs::recursive_directory_iterator(assets))
        if (e.is_regular_file() && e.path().extension() != ".cmake" && e.path().filename() != "Makefile" &&
            e.path().string().find("CMakeFiles") == std::string::npos) {
            const fs::path to = bin / "assets" / fs::relative(e.path(), assets);
            fs::create_directories(to.parent_path());
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
        }
    const struct {
        const char* file;
        const char* lang;
        int status;
        const char* said;   // a piece of stderr
        int fourColor = 0;  // the four-colour setting (its decks load at start only when it is on)
    } cases[] = {
        {"cards.json", "ja", 1, "cards.json: damaged (not valid JSON)"},
        {"cards_small.png", "ja", 1, "cannot start: the game's pictures (cards_small"},
        {"fonts/MiguMix1PR.ttf", "ja", 1, "font file damaged"},
        {"cards_4c.json", "ja", 0, "cards_4c.json: damaged (not valid JSON)", 1},
        {"en.mo", "en", 0, "en.mo: damaged (Invalid file); texts show in Japanese"},
    };
    for (const auto& c : cases) {
        SharedObject::setLocation(storeFile().string());
        const auto setting = SharedObject::getLocal("Setting");
        setting->data()["mDic"]["fourColor"] = c.fourColor;
        ASSERT_TRUE(setting->flush());
        SharedObject::setLocation(":memory:");
        const fs::path file = bin / "assets" / c.file;
        const fs::path kept = work() / "kept";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"frames\": damaged";
        // The fonts are the copy's own, not the system's.
        const Run r = runShell("exec bin/talvane " + flags(c.lang, script("wait 2\nquit\n")) + "\n",
                               Display::Offscreen, "SDL_AUDIODRIVER=dummy XDG_DATA_DIRS=/nonexistent");
        EXPECT_EQ(r.status, c.status) << c.file << ": " << r.errors;
        EXPECT_NE(r.errors.find(c.said), std::string::npos) << c.file << ": " << r.errors;
        fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
    }
}

// Under Xvfb with a window manager, the sound left to SDL's own choice (the machines running this have no
// sound card):
// F11 fills the display and the layout follows, Alt+Enter goes back, Ctrl+Q quits keeping the game and
// the window's place, the next start opens the window at the size it had, and libasound's probing
// stays silent.
TEST_F(EndToEndTest, DesktopKeysFullscreenQuitAndTheRememberedWindow) {
    const fs::path windowed = work() / "windowed.png", full = output() / "fullscreen.png",
                   back = work() / "back.png";
    const float startY = 226.0f * 532.0f / 480.0f;
    const std::string steps = "wait 1.5\nshot " + windowed.string() + "\nkey f11\nwait 0.5\nshot " +
                              full.string() + "\nkey alt+enter\nwait 0.5\nshot " + back.string() +
                              "\ntap 160 " + std::to_string(startY) + "\nwait 2\nkey ctrl+q\nwait 30\n";
    // 486 x 864 has the shape of 432 x 768, so the start button is where it is there.
    const Run first = run("--size 486x864 " + flags("en", script(steps)), Display::XvfbWithWindowManager, "");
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
    const fs::path again = work() / "again.png";
    const Run second = run(flags("en", script("wait 1.5\nshot " + again.string() + "\nquit\n")),
                           Display::XvfbWithWindowManager);
    ASSERT_EQ(second.status, 0) << second.errors;
    const auto d = PictureFile::load(again.string(), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->width(), 486);
    EXPECT_EQ(d->height(), a->height());
    EXPECT_EQ(storeRecord("window"), place);
}

TEST_F(EndToEndTest, TheMenuShowsUnderXvfbAndTheScriptQuitsCleanly) {
    const float scoreY = 270.65f * LAYOUT_RATIO, settingY = 315.3f * LAYOUT_RATIO;
    for (const std::string lang : {"ja", "en"}) {
        SCOPED_TRACE(lang);
        const fs::path shot = output() / ("menu-" + lang + ".png");
        const fs::path after = work() / "after.png";
        fs::remove(shot);
        const fs::path loading = output() / ("loading-" + lang + ".png");
        // The script's first step runs on the first frame, which shows the loading screen.
        const std::string steps = "shot " + loading.string() + "\nwait 1.5\nshot " + shot.string() +
                                  "\ntap 160 " + std::to_string(scoreY) +
                                  "\nwait 1\nkey back\nwait 1\ntap 160 " + std::to_string(settingY) +
                                  "\nwait 1\nkey back\nwait 1\nshot " + after.string() + "\nquit\n";
        const Run r = run(flags(lang, script(steps)), Display::Xvfb);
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
    ASSERT_TRUE(installed({"xvfb-run", "Xvfb", "xauth", "xdotool"}));
    const float startY = 226.0f * LAYOUT_RATIO;
    const std::string steps = "wait 1.5\ntap 160 " + std::to_string(startY) + "\nwait 120\nquit\n";
    // The run's status is the program's.
    const Run r = runShell("\"$TALVANE\" " + flags("ja", script(steps)) +
                               " & p=$!\nsleep 8\ntimeout 30 xdotool search --sync --pid $p | head -n 1 | "
                               "xargs xdotool windowclose\nwait $p\n",
                           Display::Xvfb);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors.find("X Error"), std::string::npos) << r.errors;

    // The table was up: the next start finds a game to put back.
    const std::string out = console("load\n");
    EXPECT_EQ(out.find("no saved game"), std::string::npos) << out;
    // The loaded game prompts for what it waits for: a seat's turn, or a Joker exchange when the deal
    // put one up just then.
    EXPECT_NE(out.find("[eP]"), std::string::npos) << out;
}

}  // namespace
}  // namespace talvane
