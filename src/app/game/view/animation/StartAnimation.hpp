// The announcement at the start of a game: "スタート" flashes over the table for half a second with a bell.
#pragma once

#include <memory>
#include <string>

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class TextField;

class StartAnimation : public AnimationBase {
  public:
    static constexpr float FONT_SIZE = 25.0f;
    static constexpr uint32_t COLOR = 0xFFFF00;
    // The label's centre: half the game area's width, this fraction of its height plus POS_OFFSET_Y.
    static constexpr float POS_Y_RATIO = 0.3f;
    static constexpr float POS_OFFSET_Y = 20.0f;
    static constexpr double SHOW_TIME = 0.5;
    static constexpr double SOUND_VOLUME = 0.5;
    static inline const std::string SOUND = "small-bell02.mp3";

    // The label is made once here and reused for every game.
    explicit StartAnimation(AnimationManager* manager);
    ~StartAnimation() override;
    // 0.54 s in all; ends at once without a game scene.
    void execute() override;
    // Takes the label off the table.
    void reset() override;

    const std::shared_ptr<TextField>& textField() const { return mTextField; }

  private:
    std::shared_ptr<TextField> mTextField;
};

}  // namespace talvane
