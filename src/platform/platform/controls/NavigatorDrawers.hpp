// Drawers whose content is a ScreenNavigator holding the screens of a table, each made with the drawers'
// theme. The navigator is built when the drawers first reach the stage and shows the first screen asked
// for at once, or the table's first row when the table has no screen of that name.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Drawers.hpp"
#include "platform/controls/NavigatorScreen.hpp"

namespace talvane {

class ScreenNavigator;

class NavigatorDrawers : public Drawers {
  public:
    NavigatorDrawers(const Theme& theme, ScreenTable screens, std::string firstScreen = {});
    ~NavigatorDrawers() override;

    // The name of the screen drawers of `screens` show first when `asked` for one: that one if the table
    // has it, else the first row's (empty for an empty table).
    static std::string firstScreenOf(const ScreenTable& screens, const std::string& asked);

    const ScreenTable& screens() const { return mScreens; }
    const std::string& firstScreen() const { return mFirstScreen; }
    // Null until the drawers are initialised.
    const std::shared_ptr<ScreenNavigator>& navigator() const { return mNavigator; }

  protected:
    void initialize() override;

  private:
    ScreenTable mScreens;
    std::string mFirstScreen;
    std::shared_ptr<ScreenNavigator> mNavigator;
};

}  // namespace talvane
