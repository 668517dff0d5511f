// The fixture of the end-to-end tests (tests/e2e, tests/e2e_demo, tests/e2e_screens): the built programs, a
// fresh work folder with an empty data folder for each test, scripts written there, the program run from
// there with no display, SDL's offscreen driver or under Xvfb (with openbox as the window manager when
// asked), and talvane-console on the same stores. A run that needs a tool the machine lacks fails the test,
// naming the tool and its Debian package.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace talvane::test {

class EndToEndFixture : public ::testing::Test {
  public:
    // Where the program's window goes.
    enum class Display {
        None,                   // no display at all: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset
        Offscreen,              // SDL's offscreen driver
        Xvfb,                   // a virtual X server with one 1280 x 1024 screen
        XvfbWithWindowManager,  // the same with openbox on it first (fullscreen needs one on X11)
    };
    struct Run {
        int status = -1;     // the exit status; -1 when the run did not end by itself
        std::string errors;  // what it wrote on stderr
    };

    // Seconds a run may take before it is stopped, so a hanging program fails the test rather than stalls it.
    static constexpr int RUN_TIMEOUT = 120;

    static std::filesystem::path programPath();  // the built `talvane`
    static std::filesystem::path consolePath();  // the built `talvane-console`
    // Success when every tool is on PATH; otherwise a failure naming the missing ones and their packages.
    static ::testing::AssertionResult installed(std::initializer_list<std::string> tools);

  protected:
    // `suite` names the work folder and the folder of the pictures kept for people to look at
    // (tests/SUITE in the build folder).
    explicit EndToEndFixture(std::string suite);
    void SetUp() override;
    // Removes the work folder.
    void TearDown() override;

    const std::filesystem::path& work() const { return mWork; }
    std::filesystem::path dataDir() const { return mWork / "data"; }
    std::filesystem::path storeFile() const { return dataDir() / "talvane.db"; }
    const std::filesystem::path& output() const { return mOutput; }

    // Writes `steps` to a script file in the work folder; its path.
    std::string script(const std::string& steps, const std::string& name = "script.txt") const;
    // Runs the program with `args` (shell words) from the work folder on `display`. `env` adds variables
    // ("-u NAME" unsets first, then "NAME=value ..."); by default the sound goes to SDL's dummy device.
    Run run(const std::string& args, Display display, const std::string& env = "SDL_AUDIODRIVER=dummy",
            int timeoutSeconds = RUN_TIMEOUT);
    // Runs `commands`, a sh script, the same way; $TALVANE names the program, and the script's exit status
    // is the run's.
    Run runShell(const std::string& commands, Display display,
                 const std::string& env = "SDL_AUDIODRIVER=dummy", int timeoutSeconds = RUN_TIMEOUT);
    // What talvane-console prints (stdout and stderr) for `commands`, one a line, on the data folder's
    // stores; a console that does not end with status 0 fails the test.
    std::string console(const std::string& commands) const;

  private:
    std::string mSuite;
    std::filesystem::path mWork;
    std::filesystem::path mOutput;
};

}  // namespace talvane::test
