// The scene of the setting and rule screens, pushed by the menu's settings button (first screen "Setting")
// and by the table's rule button (first screen "Rule").
#pragma once

#include "game/OptionHostScene.hpp"

namespace talvane {

class SettingScene : public OptionHostScene {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "SettingScene";
    static inline const std::string DEFAULT_SCREEN = "Setting";

    SettingScene() : SettingScene(DEFAULT_SCREEN) {}
    explicit SettingScene(std::string firstScreen) : OptionHostScene(std::move(firstScreen)) {}

  protected:
    std::shared_ptr<Drawers> makeDrawers(const std::string& firstScreen) override;
};

}  // namespace talvane
