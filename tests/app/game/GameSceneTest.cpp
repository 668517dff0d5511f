// The table scene as the engine's driver: the start-up commands, pacing by game speed, the computer
// turns, the human's turn and its buttons, auto pass and the Joker question.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, WithoutASavedGameTheSceneStartsTwiceAndDealsTheSecondGame) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, 1.0));
    std::vector<std::string> settings{"getS", "getS", "getS", "getS", "getS"};
    std::vector<std::string> expected{"init", "gcso", "end"};
    expected.insert(expected.end(), settings.begin(), settings.end());
    expected.insert(expected.end(), {"load", "new", "end"});
    expected.insert(expected.end(), settings.begin(), settings.end());
    expected.push_back("new");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(scene->getEngineState(), "wait_discard7");
    ASSERT_TRUE(runUntil([&] { return countOf("start") == 1; }, 20.0));
    auto after = names(expected.size());
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "discard7");
    EXPECT_EQ(after[1], "start");
}

}  // namespace
}  // namespace talvane::testing
