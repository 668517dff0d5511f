// The drawers of the score scene: the app's theme and a navigator holding the one score screen.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Drawers.hpp"

namespace talvane {

class ScreenNavigator;

class ScoreDrawers : public Drawers {
  public:
    static inline const std::string SCORE = "Score";

    // A name other than "Score" shows the score screen all the same.
    explicit ScoreDrawers(std::string firstScreen = SCORE);

    const std::shared_ptr<ScreenNavigator>& navigator() const { return mNavigator; }

  protected:
    void initialize() override;

  private:
    std::string mFirstScreen;
    std::shared_ptr<ScreenNavigator> mNavigator;
};

}  // namespace talvane
