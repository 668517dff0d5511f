// SettingScene: its table of screens.
#include "game/SettingScene.hpp"

#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"

namespace talvane {

ScreenTable SettingScene::screenTable() {
    return {
        NavigatorScreen::of<SettingScreen>({{SettingScreen::SHOW_RULE, RuleScreen::NAME}}),
        NavigatorScreen::of<RuleScreen>({{RuleScreen::SHOW_SETTING, SettingScreen::NAME, true}}),
    };
}

}  // namespace talvane
