// The real `talvane` program in demo mode under Xvfb: with the game speed stored at 300 beforehand, the
// table opens by itself (nobody taps), the demo plays every seat until the first game has finished, and the
// stored score records then count it. A screenshot of the table during that game stays in the build folder
// (tests/e2e_demo/demo-table.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace talvane
