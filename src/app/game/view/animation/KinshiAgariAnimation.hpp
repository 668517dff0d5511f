// The announcement of a forbidden finish: each reason the engine gives for the seat being out ("ジョーカー
// あまり", "パス回数オーバー") shows in red above the seat for 0.8 s, one after the other, each with a buzz.
#pragma once

#include <memory>
#include <string>

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class GameLayer;

class TextField;

class KinshiAgariAnimation : public AnimationBase {
  public:
    static constexpr float FONT_SIZE = 15.0f;
    static constexpr uint32_t COLOR = 0xFF0000;
    // The label's centre in the seat's own coordinates.
    static constexpr float OFFSET_X = 0.0f;
    static constexpr float OFFSET_Y = -80.0f;
    // Least room between the label and the game area's left and right edges.
    static constexpr float EDGE_MARGIN = 2.0f;
    // Per text: invisible 0.1 s, fade in 0.1 s, hold 0.8 s, fade out 0.01 s; 0.2 s between two texts.
    static constexpr double HIDDEN_TIME = 0.1;
    static constexpr double FADE_IN_TIME = 0.1;
    static constexpr double HOLD_TIME = 0.8;
    static constexpr double FADE_OUT_TIME = 0.01;
    static constexpr double GAP_TIME = 0.2;
    static constexpr double SOUND_VOLUME = 1.0;
    static inline const std::string SOUND = "button62.mp3";

    // The label is made once here and reused for every game.
    explicit KinshiAgariAnimation(AnimationManager* manager);
    ~KinshiAgariAnimation() override;
    // Ends at once unless the reply's snapshot carries forbidden-finish texts for a seat on the table.
    void execute() override;
    void reset() override;

    const std::shared_ptr<TextField>& textField() const { return mTextField; }

  private:
    // Moves the shown text off the seats' name labels and the rank labels, inside the table.
    void placeClear(TextField& label, GameLayer& layer);

    std::shared_ptr<TextField> mTextField;
};

}  // namespace talvane
