// SettingScene: its drawers.
#include "game/SettingScene.hpp"

#include "game/ui/screens/SettingDrawers.hpp"

namespace talvane {

// Builds the SettingDrawers from the first-screen name, so one scene serves "Setting" and "Rule"
// alike.
std::shared_ptr<Drawers> SettingScene::makeDrawers(const std::string& firstScreen) {
    return std::make_shared<SettingDrawers>(firstScreen);
}

}  // namespace talvane
