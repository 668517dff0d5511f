// The drawers of the setting scene: the app's theme, and a navigator holding the setting screen and the
// rule screen, each leading to the other ("showRule", "showSetting").
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Drawers.hpp"

namespace talvane {

class ScreenNavigator;

class SettingDrawers : public Drawers {
  public:
    static inline const std::string SETTING = "Setting";
    static inline const std::string RULE = "Rule";

    // A name that is not one of the two shows the setting screen.
    explicit SettingDrawers(std::string firstScreen = SETTING);

    // Null until the drawers are initialised.
    const std::shared_ptr<ScreenNavigator>& navigator() const { return mNavigator; }

  protected:
    void initialize() override;

  private:
    std::string mFirstScreen;
    std::shared_ptr<ScreenNavigator> mNavigator;
};

}  // namespace talvane
