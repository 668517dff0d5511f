// ScoreScene: its table of screens.
#include "game/ScoreScene.hpp"

#include "game/ui/screens/ScoreScreen.hpp"

namespace talvane {

ScreenTable ScoreScene::screenTable() {
    return {NavigatorScreen::of<ScoreScreen>()};
}

}  // namespace talvane
