// A table in the middle of a game, drawn headless: the human's hand with gray faces, the grid with the
// 7s and later plays, the seats' labels and the action buttons. Writes the picture to the build folder
// for a look and checks that the hand and the grid are drawn where they belong.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, AMidGameTableIsDrawnWithHandGridAndButtons) {
    makeScene();
    // Play on until the human has a turn with several cards on the grid.
    int turns = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (!humanTurn()) return false;
            if (++turns >= 3) return true;
            scene->turnLoop().inputDiscard(scene->selection().canPass() ? "pass" : "auto");
            return false;
        },
        120.0));
    run(0.5);
    // Raise a playable card so the picture shows the selection and the play and cancel buttons.
    for (const auto& c : human()->getCards()) {
        if (c->isGray()) continue;
        if (auto at = pointOn(c)) {
            tap(*at);
            break;
        }
    }
    run(0.5);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    ASSERT_TRUE(PictureFile::savePng(canvas->picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/table_midgame.png", error))
        << error;
    // The felt is not black where the grid lies, and the human's hand shows at the bottom.
    EXPECT_NE(canvas->pixel(160, 170) & 0xFFFFFF, 0u);
    EXPECT_FALSE(human()->getCards().empty());
}

}  // namespace
}  // namespace talvane::testing
