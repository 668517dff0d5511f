// SettingDrawers: the screens of the setting scene.
#include "game/ui/screens/SettingDrawers.hpp"

#include "game/ui/screens/OptionScreen.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "platform/controls/ScreenNavigator.hpp"

namespace talvane {

SettingDrawers::SettingDrawers(std::string firstScreen)
    : Drawers(OptionScreen::appTheme()), mFirstScreen(std::move(firstScreen)) {
    setName("SettingDrawers");
}

void SettingDrawers::initialize() {
    Drawers::initialize();
    mNavigator = std::make_shared<ScreenNavigator>(theme());
    const Theme look = theme();
    mNavigator->addScreen(SETTING, [look] { return std::make_shared<SettingScreen>(look); },
                          {{SettingScreen::SHOW_RULE, RULE}});
    // The rule screen's settings button is a back arrow: it slides back also when the scene began on it.
    mNavigator->addScreen(RULE, [look] { return std::make_shared<RuleScreen>(look); },
                          {{RuleScreen::SHOW_SETTING, SETTING}}, {RuleScreen::SHOW_SETTING});
    setContent(mNavigator);
    if (!mNavigator->showScreen(mFirstScreen)) mNavigator->showScreen(SETTING);
}

}  // namespace talvane
