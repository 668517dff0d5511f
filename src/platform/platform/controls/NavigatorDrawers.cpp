// NavigatorDrawers: the navigator built from the table, on its first screen.
#include "platform/controls/NavigatorDrawers.hpp"

#include <algorithm>

#include "platform/controls/ScreenNavigator.hpp"

namespace talvane {

NavigatorDrawers::NavigatorDrawers(const Theme& theme, ScreenTable screens, std::string firstScreen)
    : Drawers(theme), mScreens(std::move(screens)), mFirstScreen(firstScreenOf(mScreens, firstScreen)) {}

NavigatorDrawers::~NavigatorDrawers() = default;

std::string NavigatorDrawers::firstScreenOf(const ScreenTable& screens, const std::string& asked) {
    const bool known = std::any_of(screens.begin(), screens.end(),
                                   [&asked](const NavigatorScreen& s) { return s.name == asked; });
    if (known) return asked;
    return screens.empty() ? std::string() : screens.front().name;
}

void NavigatorDrawers::initialize() {
    Drawers::initialize();
    mNavigator = std::make_shared<ScreenNavigator>(theme());
    for (const NavigatorScreen& screen : mScreens)
        mNavigator->addScreen(screen);
    setContent(mNavigator);
    mNavigator->showScreen(mFirstScreen);
}

}  // namespace talvane
