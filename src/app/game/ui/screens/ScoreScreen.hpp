// The score screen: the total score (with how points are earned as its help), the leaderboard button where
// the game-center service is ready, the overall and per-place records (win rates stored in hundredths of a
// percent), then the shared closing rows. Values are read once, when the list is built.
#pragma once

#include "game/ui/screens/OptionScreen.hpp"

namespace talvane {

class ScoreScreen : public OptionScreen {
  public:
    // The name the screen is shown by in its navigator.
    static inline const std::string NAME = "Score";
    static inline const std::string RESET_KEY = "ResetScore";
    static inline const std::string GAME_CENTER_KEY = "GameCenter";

    explicit ScoreScreen(const Theme& theme);

    std::string supportMessage() const override;

  protected:
    std::vector<OptionSection> sections() override;
    std::string resetKey() const override { return RESET_KEY; }
    void onAction(const std::string& key) override;
};

}  // namespace talvane
