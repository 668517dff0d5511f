// Script lines and their running on the frame loop: the order of touches, waits measured in frame time,
// "until" steps that hold the script until games have finished or fail it when their time runs out, and
// failures kept for the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/Script.hpp"
#include "desktop/ScriptRunner.hpp"

namespace talvane {
namespace {

TEST(ScriptTest, ReadsEveryStep) {
    const auto r = Script::parse(
        "# menu tour\n"
        "wait 1.5\n"
        "\n"
        "  tap 160 270.65\r\n"
        "drag 10 20 -30 40\n"
        "key back\n"
        "key Alt+Enter\n"
        "shot out dir/menu ja.PNG  \n"
        "until games 2\n"
        "until games 1 within 90.5\n"
        "quit\n");
    ASSERT_TRUE(r.script) << r.error;
    const auto& s = r.script->steps();
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].kind, Script::Kind::Wait);
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[1].kind, Script::Kind::Tap);
    EXPECT_FLOAT_EQ(s[1].x1, 160.0f);
    EXPECT_FLOAT_EQ(s[1].y1, 270.65f);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].kind, Script::Kind::Drag);
    EXPECT_FLOAT_EQ(s[2].x2, -30.0f);
    EXPECT_FLOAT_EQ(s[2].y2, 40.0f);
    EXPECT_EQ(s[3].kind, Script::Kind::Key);
    EXPECT_EQ(s[3].key, "back");
    EXPECT_EQ(s[4].key, "alt+enter");
    EXPECT_EQ(s[5].kind, Script::Kind::Shot);
    EXPECT_EQ(s[5].path, "out dir/menu ja.PNG");
    EXPECT_EQ(s[6].kind, Script::Kind::UntilGames);
    EXPECT_EQ(s[6].count, 2);
    EXPECT_DOUBLE_EQ(s[6].seconds, Script::DEFAULT_UNTIL_TIMEOUT);
    EXPECT_EQ(s[7].count, 1);
    EXPECT_DOUBLE_EQ(s[7].seconds, 90.5);
    EXPECT_EQ(s[8].kind, Script::Kind::Quit);
}

TEST(ScriptTest, RefusesTheFirstBadLineByNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1: \"wait\""},
        {"wait -1\n", "line 1: \"wait\""},
        {"wait 1e9\n", "line 1: \"wait\""},
        {"wait nan\n", "line 1: \"wait\""},
        {"wait 2s\n", "line 1: \"wait\""},
        {"quit\ntap 1\n", "line 2: \"tap\""},
        {"tap 1 2 3\n", "\"tap\""},
        {"tap 1 inf\n", "\"tap\""},
        {"drag 1 2 3\n", "\"drag\""},
        {"key home\n", "\"key\""},
        {"key ctrl+\n", "\"key\""},
        {"key f13\n", "\"key\""},
        {"key meta+q\n", "\"key\""},
        {"key ctrl+q now\n", "\"key\""},
        {"shot\n", "\"shot\""},
        {"shot menu.jpg\n", "\"shot\""},
        {"quit now\n", "\"quit\""},
        {"until\n", "\"until\""},
        {"until games\n", "\"until\""},
        {"until games 0\n", "\"until\""},
        {"until games 1.5\n", "\"until\""},
        {"until games 1001\n", "\"until\""},
        {"until menu 1\n", "\"until\""},
        {"until games 1 within\n", "\"until\""},
        {"until games 1 within 0\n", "\"until\""},
        {"until games 1 within 4000\n", "\"until\""},
        {"until games 1 after 5\n", "\"until\""},
        {"until games 1 within 5 now\n", "\"until\""},
        {"\n\nclick 1 2\nwait x\n", "line 3: unknown step \"click\""},
    };
    for (const auto& [text, mentions] : cases) {
        const auto r = Script::parse(text);
        EXPECT_FALSE(r.script) << text;
        EXPECT_NE(r.error.find(mentions), std::string::npos) << text << " -> " << r.error;
    }
}

TEST(ScriptTest, AFileThatCannotBeReadIsAnError) {
    namespace fs = std::filesystem;
    EXPECT_NE(Script::load("/nonexistent/script.txt").error.find("cannot read"), std::string::npos);
    // A folder exists but holds no script text, so it must fail as well.
    EXPECT_FALSE(Script::load(fs::temp_directory_path().string()).script);
    const fs::path file = fs::temp_directory_path() / "talvane-script-test.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(file) << "wait 0.5\nquit\n";
    const auto r = Script::load(file.string());
    // Removed before the assertions, so that a failing one leaves no file behind.
    fs::remove(file);
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_EQ(r.script->steps().size(), 2u);
}

// Records what the runner does, one line per action, each tagged with the frame it happened on.
struct RecordingTarget : ScriptRunner::Target {
    int frame = 0;
    std::vector<std::string> log;
    bool failShots = false;
    int games = 0;
    void touch(TouchPhase phase, float x, float y) override {
        const char* name = phase == TouchPhase::Began   ? "began"
                           : phase == TouchPhase::Moved ? "moved"
                                                        : "ended";
        char buf[80];
        std::snprintf(buf, sizeof buf, "%d %s %g %g", frame, name, x, y);
        log.emplace_back(buf);
    }
    void key(const std::string& chord) override { log.push_back(std::to_string(frame) + " key " + chord); }
    bool screenshot(const std::string& path, std::string& error) override {
        log.push_back(std::to_string(frame) + " shot " + path);
        if (failShots) error = "disk full";
        return !failShots;
    }
    int gamesFinished() override { return games; }
    void quit() override { log.push_back(std::to_string(frame) + " quit"); }
};

Script parsed(const std::string& text) {
    auto r = Script::parse(text);
    // ASSERT cannot be used in a function that returns a value, so a bad script is reported here
    // and an empty one is returned.
    EXPECT_TRUE(r.script) << r.error;
    return r.script ? *r.script : Script();
}

void runFrames(ScriptRunner& runner, RecordingTarget& target, int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // Set before the tick, because the target stamps its log lines with it.
        target.frame = i;
        runner.tick(dt);
    }
}

TEST(ScriptTest, StepsTakeAFrameEachAndWaitsCountFrameTime) {
    RecordingTarget target;
    // The wait of zero adds no frame: the tap ends on frame 4 and the key follows on frame 5. The
    // last shot must not appear, because quit ends the script although frames keep coming.
    ScriptRunner runner(parsed("wait 0.1\ntap 5 6\nwait 0\nkey back\nshot a.png\nquit\nshot never.png\n"),
                        target);
    runFrames(runner, target, 12, 0.04);
    // The wait starts on frame 0 and has had 0.12 s by frame 3, where the tap begins.
    const std::vector<std::string> expected = {"3 began 5 6", "4 ended 5 6", "5 key back", "6 shot a.png",
                                               "7 quit"};
    EXPECT_EQ(target.log, expected);
    EXPECT_TRUE(runner.finished());
    EXPECT_TRUE(runner.failures().empty());
}

TEST(ScriptTest, ADragMovesInEvenStepsAndEndsAtItsLastPoint) {
    RecordingTarget target;
    ScriptRunner runner(parsed("drag 0 0 60 -120\n"), target);
    runFrames(runner, target, ScriptRunner::DRAG_FRAMES + 4, 1.0 / 30);
    // One line for the start, one for each moving frame and one for the end.
    ASSERT_EQ(target.log.size(), static_cast<std::size_t>(ScriptRunner::DRAG_FRAMES + 2));
    EXPECT_EQ(target.log.front(), "0 began 0 0");
    // Six moves cover 60 and -120, so each adds 10 and -20. The last move already reaches the end
    // point, and the touch ends there a frame later.
    EXPECT_EQ(target.log[1], "1 moved 10 -20");
    EXPECT_EQ(target.log[ScriptRunner::DRAG_FRAMES], "6 moved 60 -120");
    EXPECT_EQ(target.log.back(), "7 ended 60 -120");
    EXPECT_TRUE(runner.finished());
}

TEST(ScriptTest, AFailedScreenshotIsKeptWithItsLineAndTheScriptGoesOn) {
    RecordingTarget target;
    target.failShots = true;
    ScriptRunner runner(parsed("shot a.png\n\nquit\n"), target);
    runFrames(runner, target, 3, 0.03);
    ASSERT_EQ(runner.failures().size(), 1u);
    // The number is the step's line in the text, joined with the target's own error message.
    EXPECT_EQ(runner.failures()[0], "script line 1: disk full");
    // The failed shot takes its one frame like any other, so quit runs on the next.
    EXPECT_EQ(target.log.back(), "1 quit");
}

TEST(ScriptTest, AnUntilGoesOnOnTheFrameItsGamesHaveFinished) {
    RecordingTarget target;
    target.games = 1;
    ScriptRunner runner(parsed("until games 1\nkey back\nuntil games 3 within 10\nshot a.png\nquit\n"),
                        target);
    for (int i = 0; i < 8; ++i) {
        target.frame = i;
        if (i == 5) target.games = 3;
        runner.tick(0.5);
    }
    // Already met on frame 0; the second holds from frame 5, where the shot is taken.
    const std::vector<std::string> expected = {"0 key back", "5 shot a.png", "6 quit"};
    EXPECT_EQ(target.log, expected);
    EXPECT_TRUE(runner.failures().empty());
}

TEST(ScriptTest, AnUntilWhoseTimeRunsOutFailsWithItsLineAndQuits) {
    RecordingTarget target;
    ScriptRunner runner(parsed("wait 0.25\nuntil games 1 within 0.5\nshot never.png\nquit\n"), target);
    runFrames(runner, target, 20, 0.125);
    // The wait ends on frame 2 and the until starts there; half a second later, on frame 6, it fails.
    const std::vector<std::string> expected = {"6 quit"};
    EXPECT_EQ(target.log, expected);
    ASSERT_EQ(runner.failures().size(), 1u);
    EXPECT_EQ(runner.failures()[0], "script line 2: \"until games 1\" not reached within 0.5 seconds");
    EXPECT_TRUE(runner.finished());
}

}  // namespace
}  // namespace talvane
