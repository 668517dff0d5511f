// The rule screen: pass limit, tunnels, Jokers, who starts and the seat count (a setting, 2 to 8), each a
// picker whose item is the stored value (the pass picker's last item, no limit, stores -1), then the shared
// closing rows. Every help says what the choices do; while a game is in progress a changed row says when
// the change takes effect. Its header leads back to the setting screen ("showSetting") and closes the host
// scene.
#pragma once

#include "game/ui/screens/OptionScreen.hpp"

namespace talvane {

class RuleScreen : public OptionScreen {
  public:
    // The name the screen is shown by in its navigator.
    static inline const std::string NAME = "Rule";
    static inline const std::string SHOW_SETTING = "showSetting";
    static inline const std::string RESET_KEY = "ResetRule";

    explicit RuleScreen(const Theme& theme);

  protected:
    std::vector<OptionSection> sections() override;
    std::string resetKey() const override { return RESET_KEY; }
};

}  // namespace talvane
