// The real program's start on stores it may not use: a data folder another program holds is refused at once
// with status 1 and a reason (before any window opens), and a relative HOME names no data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/EndToEndFixture.hpp"
#include "storage/InstanceLock.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

class GameStartTest : public test::EndToEndFixture {
  protected:
    GameStartTest() : EndToEndFixture("e2e") {}

    // Runs the program from the work folder with `flags` and the extra environment `env`; a start that gets
    // past the stores quits at once.
    Run start(const std::string& flags, const std::string& env = "SDL_AUDIODRIVER=dummy") {
        return run(flags + " --size 64x64 --script " + script("quit\n"), Display::Offscreen, env);
    }
};

TEST_F(GameStartTest, StoresItMayNotUseStopTheStartWithAReason) {
    InstanceLock holder;
    std::string error;
    ASSERT_TRUE(holder.acquire(storeFile().string(), error)) << error;
    const Run held = start("--data-dir " + dataDir().string());
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.errors.find("another Talvane is already running"), std::string::npos) << held.errors;
    holder.release();

    const Run relative = start("", "-u XDG_DATA_HOME HOME=rel SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(relative.status, 1);
    EXPECT_NE(relative.errors.find("cannot tell the data folder"), std::string::npos) << relative.errors;
    EXPECT_FALSE(fs::exists(work() / "rel")) << "nothing is made under the current folder";
}

}  // namespace
}  // namespace talvane
