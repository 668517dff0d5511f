// ScoreDrawers: the screen of the score scene.
#include "game/ui/screens/ScoreDrawers.hpp"

#include "game/ui/screens/OptionScreen.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "platform/controls/ScreenNavigator.hpp"

namespace talvane {

ScoreDrawers::ScoreDrawers(std::string firstScreen)
    : Drawers(OptionScreen::appTheme()), mFirstScreen(std::move(firstScreen)) {
    setName("ScoreDrawers");
}

void ScoreDrawers::initialize() {
    Drawers::initialize();
    mNavigator = std::make_shared<ScreenNavigator>(theme());
    // Each factory captures its own copy of the theme, so it needs neither this local nor the
    // drawers when it runs.
    const Theme look = theme();
    mNavigator->addScreen(SCORE, [look] { return std::make_shared<ScoreScreen>(look); });
    setContent(mNavigator);
    // A false result means the requested name could not be shown; the fallback relies on SCORE
    // having been added above.
    if (!mNavigator->showScreen(mFirstScreen)) mNavigator->showScreen(SCORE);
}

}  // namespace talvane
