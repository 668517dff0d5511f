// The announcement of a seat that finished: its rank label fades in beside the seat, in the colour of its
// rank title. The labels are indexed by seat index (the seat's place in PlayerViewManager's list), made on
// first use, and stay on the table until reset. After a forbidden finish the seat's hand goes onto the
// grid; at the end of the game the last seat's label and hand follow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class TextField;

class AgariAnimation : public AnimationBase {
  public:
    static constexpr float FONT_SIZE = 20.0f;
    // The label's centre in the seat's own coordinates.
    static constexpr float CPU_OFFSET_X = -15.0f;
    static constexpr float CPU_OFFSET_Y = -70.0f;
    static constexpr float HUMAN_OFFSET_X = 0.0f;
    static constexpr float HUMAN_OFFSET_Y = 70.0f;
    // Least room between a label and the game area's left and right edges.
    static constexpr float EDGE_MARGIN = 2.0f;
    // A label: 0.1 s fade in, its sound at 0.1 s, held to 0.3 s.
    static constexpr double FADE_IN_TIME = 0.1;
    static constexpr double HOLD_TIME = 0.2;
    // Seconds before a finished seat's remaining hand leaves for the grid.
    static constexpr double HAND_DELAY = 0.2;
    static inline const std::string SOUND = "button25.mp3";
    static constexpr double SOUND_VOLUME = 0.5;
    static inline const std::string SOUND_LAST = "button62.mp3";
    static constexpr double SOUND_LAST_VOLUME = 0.3;

    using AnimationBase::AnimationBase;
    ~AgariAnimation() override;

    // Ends at once unless the reply's seat has just finished.
    void execute() override;
    // Clears every label and takes it off the table (the labels are kept for the next game).
    void reset() override;

    // Shows the rank label of seat `playerId`: the label takes its text, colour and place now (invisible),
    // and the timeline (0.3 s) fades it in. Null when there is no such seat or it has no rank yet.
    std::shared_ptr<TimeLineCustom> getTextAnimationTimeLine(int playerId, bool enableSound = true);
    // At the end of the game: the label of the first seat, in seat order, that shows none yet, and that
    // seat's hand onto the grid, silently. Null when the game is not complete or no seat is left.
    std::shared_ptr<TimeLineCustom> getLastPlayerRankTimeline(const RecvDataSubGameInfo& gameInfo);

    // The label list shared with AgariGSkipAnimation; entries may be null (not made yet).
    std::vector<std::shared_ptr<TextField>>& getRankTextFields() { return mRankTextFields; }
    // Grows the list to at least the length of `nextPlayerRankIds` (never shrinks it).
    void syncRankTextFieldsLength(const std::vector<int32_t>& nextPlayerRankIds);

  private:
    // Each label already showing a text takes its seat's current rank text and colour.
    void refreshRankTexts(const std::vector<int32_t>& nextPlayerRankIds);

    std::vector<std::shared_ptr<TextField>> mRankTextFields;
};

}  // namespace talvane
