// The scene of the score screen, pushed by the menu's records button and by the game result's.
#pragma once

#include "game/OptionHostScene.hpp"

namespace talvane {

class ScoreScene : public OptionHostScene {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "ScoreScene";
    static inline const std::string DEFAULT_SCREEN = "Score";

    ScoreScene() : ScoreScene(DEFAULT_SCREEN) {}
    explicit ScoreScene(std::string firstScreen) : OptionHostScene(std::move(firstScreen)) {}

  protected:
    std::shared_ptr<Drawers> makeDrawers(const std::string& firstScreen) override;
};

}  // namespace talvane
