// EndToEndFixture: the programs' paths, the work folder and the runs under a display.
#include "e2e/EndToEndFixture.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace talvane::test {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int exitStatus(int raw) {
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

fs::path EndToEndFixture::programPath() {
    return fs::path(TALVANE_BINARY_DIR) / "talvane";
}

fs::path EndToEndFixture::consolePath() {
    return fs::path(TALVANE_BINARY_DIR) / "talvane-console";
}

::testing::AssertionResult EndToEndFixture::installed(std::initializer_list<std::string> tools) {
    static const std::map<std::string, std::string> packages = {{"xvfb-run", "xvfb"},
                                                                {"Xvfb", "xvfb"},
                                                                {"xauth", "xauth"},
                                                                {"openbox", "openbox"},
                                                                {"xdotool", "xdotool"}};
    std::string missing;
    for (const std::string& tool : tools) {
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0) continue;
        const auto package = packages.find(tool);
        missing += (missing.empty() ? "" : ", ") + tool +
                   (package == packages.end() ? "" : " (Debian package " + package->second + ")");
    }
    if (missing.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "not installed: " << missing
           << ", needed by the end-to-end tests (scripts/install-deps.sh installs the project's packages)";
}

EndToEndFixture::EndToEndFixture(std::string suite)
    : mSuite(std::move(suite)), mOutput(fs::path(TALVANE_BINARY_DIR) / "tests" / mSuite) {}

void EndToEndFixture::SetUp() {
    ASSERT_TRUE(fs::exists(programPath())) << programPath() << " is not built";
    ASSERT_TRUE(fs::exists(consolePath())) << consolePath() << " is not built";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    mWork = fs::temp_directory_path() /
            ("talvane-" + mSuite + "-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(mWork);
    fs::create_directories(dataDir());
    fs::create_directories(mOutput);
}

void EndToEndFixture::TearDown() {
    std::error_code ec;
    fs::remove_all(mWork, ec);
}

std::string EndToEndFixture::script(const std::string& steps, const std::string& name) const {
    const fs::path path = mWork / name;
    std::ofstream(path) << steps;
    return path.string();
}

EndToEndFixture::Run EndToEndFixture::run(const std::string& args, Display display, const std::string& env,
                                          int timeoutSeconds) {
    return runShell("exec \"$TALVANE\" " + args + "\n", display, env, timeoutSeconds);
}

EndToEndFixture::Run EndToEndFixture::runShell(const std::string& commands, Display display,
                                               const std::string& env, int timeoutSeconds) {
    const bool xvfb = display == Display::Xvfb || display == Display::XvfbWithWindowManager;
    const bool windowManager = display == Display::XvfbWithWindowManager;
    if (xvfb) {
        const ::testing::AssertionResult tools = windowManager
                                                     ? installed({"xvfb-run", "Xvfb", "xauth", "openbox"})
                                                     : installed({"xvfb-run", "Xvfb", "xauth"});
        if (!tools) {
            ADD_FAILURE() << tools.message();
            return {-1, tools.message()};
        }
    }
    const fs::path shell = mWork / "run.sh", errors = mWork / "stderr.txt";
    std::ofstream(shell) << (windowManager ? "openbox >/dev/null 2>&1 &\nsleep 0.5\n" : "") << commands;
    // SDL loads the X libraries at run time and unloads them at exit, so what they keep for the process shows
    // up as leaks from an unknown module that no suppression can name; the program's own objects are
    // leak-checked by the headless start-up tests, which run the same code.
    std::string command = "cd " + mWork.string() +
                          " && env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER " +
                          env + " ASAN_OPTIONS=detect_leaks=0 TALVANE=" + programPath().string() +
                          (display == Display::Offscreen ? " SDL_VIDEODRIVER=offscreen" : "") + " timeout " +
                          std::to_string(timeoutSeconds) + " ";
    // Each process looks for a free display from a number of its own, so tests running side by side do not
    // race for the same one.
    if (xvfb) {
        command +=
            "xvfb-run -a -n " + std::to_string(200 + ::getpid() % 500) + " -s '-screen 0 1280x1024x24' ";
    }
    command += "sh " + shell.string() + " 2>" + errors.string();
    Run r;
    r.status = exitStatus(std::system(command.c_str()));
    r.errors = readFile(errors);
    return r;
}

std::string EndToEndFixture::console(const std::string& commands) const {
    const fs::path in = mWork / "console.txt", out = mWork / "console-out.txt";
    std::ofstream(in) << commands;
    const std::string command = consolePath().string() + " --store " + storeFile().string() + " < " +
                                in.string() + " > " + out.string() + " 2>&1";
    const int status = exitStatus(std::system(command.c_str()));
    const std::string text = readFile(out);
    EXPECT_EQ(status, 0) << "talvane-console: " << text;
    return text;
}

}  // namespace talvane::test
