// DesktopShortcuts: keys routed to the current scene.
#include "desktop/DesktopShortcuts.hpp"

#include "framework/SceneManager.hpp"
#include "game/GameScene.hpp"

namespace talvane {

// Looks up the current scene anew for each key: a new game needs that scene to be a GameScene,
// help goes to whichever scene is current, and the scene's answer is returned.
bool DesktopShortcuts::run(Window::Shortcut shortcut) {
    const auto scene = SceneManager::instance().currentScene();
    if (!scene) return false;
    switch (shortcut) {
        case Window::Shortcut::NewGame: {
            auto table = std::dynamic_pointer_cast<GameScene>(scene);
            return table && table->askNewGame();
        }
        case Window::Shortcut::Help:
            return scene->openHelp();
    }
    return false;
}

}  // namespace talvane
