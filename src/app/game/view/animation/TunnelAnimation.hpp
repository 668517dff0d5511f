// The "トンネル" labels at both ends of each suit's row of the grid: made once, shown (with a fade and a
// sound) when a play opens that suit's tunnel, hidden again for a new game.
#pragma once

#include <array>
#include <memory>

#include "game/view/animation/AnimationBase.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class TextField;

class TunnelAnimation : public AnimationBase {
  public:
    // Where a label's centre sits below its end slot's centre, as a fraction of the slot's height.
    // Kept free between the label and its slot's lower edge, as a share of the slot's height.
    static constexpr float LABEL_MARGIN = 0.04f;
    static constexpr float FONT_SIZE = 16.0f;
    static inline const std::string SOUND = "chipsHandle1.mp3";

    // Puts the eight labels into the game layer beside the grid's ace and king slots (grid must exist).
    explicit TunnelAnimation(AnimationManager* manager);
    ~TunnelAnimation() override;
    // Ends at once: the labels appear only through getUpdateTunnelTFTimeline.
    void execute() override;
    // Puts the eight labels at their end slots again (the grid moved or was scaled).
    void recalcLayout();
    void reset() override;
    // The fade-ins of the labels that newly open in gameInfo; null when none does.
    std::shared_ptr<TimeLineCustom> getUpdateTunnelTFTimeline(const RecvDataSubGameInfo& gameInfo);
    // Raises every label on display to the top of its parent.
    void updateSetChildIndexTop();

    const std::array<std::shared_ptr<TextField>, 4>& leftLabels() const { return mTunnelLeftTFs; }
    const std::array<std::shared_ptr<TextField>, 4>& rightLabels() const { return mTunnelRightTFs; }

  private:
    std::array<std::shared_ptr<TextField>, 4> mTunnelLeftTFs, mTunnelRightTFs;
};

}  // namespace talvane
