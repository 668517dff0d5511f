// The setting screen: game speed and sound volume sliders, automatic pass and skip switches, the card order,
// the name style, the computer players' strength, the four-colour deck and the hand cards' size, then the
// shared closing rows. A change of the name
// style says it applies from the next game; the end of a volume drag plays a sample at the new volume. Its
// header closes the host scene and leads to the rule screen ("showRule").
#pragma once

#include "game/ui/screens/OptionScreen.hpp"

namespace talvane {

class SettingScreen : public OptionScreen {
  public:
    // The name the screen is shown by in its navigator.
    static inline const std::string NAME = "Setting";
    static inline const std::string SHOW_RULE = "showRule";
    static inline const std::string RESET_KEY = "ResetSetting";
    static inline const std::string VOLUME_SAMPLE = "kachi38.mp3";

    explicit SettingScreen(const Theme& theme);

  protected:
    std::vector<OptionSection> sections() override;
    std::string resetKey() const override { return RESET_KEY; }
    void onValueChanged(const OptionRow& row, int value) override;
    void onSliderEnd(const OptionRow& row, int value) override;
};

}  // namespace talvane
