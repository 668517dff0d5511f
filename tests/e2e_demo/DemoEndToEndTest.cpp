// The real `talvane` program in demo mode under Xvfb: with the game speed stored at 300 beforehand, the
// table opens by itself (nobody taps), the demo plays every seat until the first game has finished, and the
// stored score records then count it. A screenshot of the table during that game stays in the build folder
// (tests/e2e_demo/demo-table.png). Without --data-dir the demo plays on stores of its own: the player's
// stores stay byte for byte as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/EndToEndFixture.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Seconds of play the first game may take at speed 300; it takes about fifteen on an idle machine.
constexpr int FIRST_GAME_SECONDS = 150;

class DemoEndToEndTest : public test::EndToEndFixture {
  protected:
    DemoEndToEndTest() : EndToEndFixture("e2e_demo") {}
};

TEST_F(DemoEndToEndTest, TheDemoPlaysAWholeGameAndRecordsIt) {
    ASSERT_NE(console("setS gSpeed 300\ngetS gSpeed\n").find("gSpeed:300"), std::string::npos);
    const fs::path shot = output() / "demo-table.png";
    fs::remove(shot);
    // The script fails (status 1) when the game has not finished in time.
    const std::string steps = "wait 8\nshot " + shot.string() + "\nuntil games 1 within " +
                              std::to_string(FIRST_GAME_SECONDS) + "\nquit\n";
    const Run r = run("--demo --data-dir " + dataDir().string() + " --size 432x768 --script " + script(steps),
                      Display::Xvfb, "SDL_AUDIODRIVER=dummy", FIRST_GAME_SECONDS + 60);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(fs::exists(shot));

    const std::string scores = console("getSc compNum\n");
    const auto at = scores.find("compNum:");
    ASSERT_NE(at, std::string::npos) << scores;
    EXPECT_GE(std::stoi(scores.substr(at + 8)), 1) << scores;
}

TEST_F(DemoEndToEndTest, WithoutADataFolderTheDemoLeavesThePlayersStoresAlone) {
    // The player's stores, where the program looks by default ($XDG_DATA_HOME/veskaro/talvane).
    ASSERT_NE(console("setS gSpeed 300\n").find("gSpeed"), std::string::npos);
    const fs::path home = work() / "xdg";
    const fs::path players = home / "veskaro" / "talvane";
    fs::create_directories(players);
    fs::copy_file(storeFile(), players / "talvane.db");
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes(players / "talvane.db");
    const fs::path tmp = work() / "tmp";
    fs::create_directories(tmp);
    const Run r = run("--demo --size 432x768 --script " + script("wait 6\nquit\n"), Display::Xvfb,
                      "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + home.string() + " TMPDIR=" + tmp.string());
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(bytes(players / "talvane.db") == before) << "the demo changed the player's stores";
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(players), fs::directory_iterator()),
              std::vector<fs::path>{players / "talvane.db"});
    // The demo's own stores went with it.
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace talvane
