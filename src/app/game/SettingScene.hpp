// The scene of the setting and rule screens, pushed by the menu's settings button (first screen
// SettingScreen::NAME) and by the table's rule button (first screen RuleScreen::NAME).
#pragma once

#include "game/OptionHostScene.hpp"

namespace talvane {

class SettingScene : public OptionHostScene {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "SettingScene";

    // The setting screen (first: shown when no other is asked for) and the rule screen, each leading to
    // the other; the rule screen's way back is a back arrow.
    static ScreenTable screenTable();

    explicit SettingScene(const std::string& firstScreen = {})
        : OptionHostScene(screenTable(), firstScreen) {}
};

}  // namespace talvane
