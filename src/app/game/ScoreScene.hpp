// The scene of the score screen, pushed by the menu's records button and by the game result's.
#pragma once

#include "game/OptionHostScene.hpp"

namespace talvane {

class ScoreScene : public OptionHostScene {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "ScoreScene";

    // The one score screen.
    static ScreenTable screenTable();

    explicit ScoreScene(const std::string& firstScreen = {}) : OptionHostScene(screenTable(), firstScreen) {}
};

}  // namespace talvane
