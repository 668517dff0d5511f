// ScoreScene: its drawers.
#include "game/ScoreScene.hpp"

#include "game/ui/screens/ScoreDrawers.hpp"

namespace talvane {

// Gives the scene a ScoreDrawers built from the first-screen name it is handed.
std::shared_ptr<Drawers> ScoreScene::makeDrawers(const std::string& firstScreen) {
    return std::make_shared<ScoreDrawers>(firstScreen);
}

}  // namespace talvane
