// A play or a pass: played cards fly from the seat's hand to their grid slots (a computer seat's cards
// leave its face-down hand from a random place), a pass shows its label and plays its sound. Also builds
// the flight timelines the announcements use: a whole hand going onto the grid and small-card moves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/view/CardAnimationParam.hpp"
#include "game/view/animation/AnimationBase.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class CardView;
class PlayerView;
class TextField;

class DiscardAnimation : public AnimationBase {
  public:
    static constexpr double MOVE_TIME = 0.4;
    static constexpr double RELAYOUT_TIME = 0.3;
    static constexpr double CPU_SHUFFLE_RELAYOUT_TIME = 1.0;
    static constexpr double PASS_HOLD_TIME = 0.3;
    static constexpr double JB_HOLD_TIME = 0.2;
    static constexpr float PASS_LABEL_OFFSET_Y = -60.0f;
    static constexpr float TO_SCALE = 0.7f;
    static inline const std::string SOUND_CARD = "cardSlide5.mp3";
    static inline const std::string SOUND_PASS = "chipLay1.mp3";
    static inline const std::string SOUND_AUTO_PASS = "chipLay2.mp3";

    explicit DiscardAnimation(AnimationManager* manager);
    ~DiscardAnimation() override;
    void execute() override;

    // Flies `cards` from `player`'s hand to the grid (taking them out of the hand list now). isSortCpuCard:
    // a computer seat's cards first go back into its hand at random places. isInsert: all fly together.
    std::shared_ptr<TimeLineCustom> createDiscardCardsTimeline(
        const std::vector<std::shared_ptr<CardView>>& cards, PlayerView& player, bool isSortCpuCard = true,
        bool isInsert = false, bool isSound = true);
    // The whole hand of gameInfo's seat onto the grid, grayed there, after `delay` seconds.
    std::shared_ptr<TimeLineCustom> createDiscardGameOverTimeline(const RecvDataSubGameInfo& gameInfo,
                                                                  double delay, bool isSound = true);
    // The grid's small cards of these card strings back to their own slots, one after the other.
    std::shared_ptr<TimeLineCustom> createMoveSmallCardsTimeline(
        const std::vector<std::string>& discardCards);

    const std::shared_ptr<TextField>& passTextField() const { return mPassTextField; }
    const std::shared_ptr<TextField>& autoPassTextField() const { return mAutoPassTextField; }
    // The [0, 1) source of the computer seats' shuffle (unseeded by default).
    static void setUniform(std::function<double()> uniform);

    // Appends to `timeline` the marking of these cards as the last play, once they are on the grid.
    void markWhenLanded(TimeLineCustom& timeline, const std::vector<std::string>& cardStrs);

  private:
    void executePass(int passCounter);
    void sortCPUCards(const std::vector<std::shared_ptr<CardView>>& cards, PlayerView& player);
    CardAnimationParam calcLayoutDiscardCard(const CardView& card) const;
    std::shared_ptr<TimeLineCustom> createDiscardCardTimeline(PlayerView& player,
                                                              const std::shared_ptr<CardView>& card,
                                                              const CardAnimationParam& param, bool isSound);

    std::shared_ptr<TextField> mPassTextField, mAutoPassTextField;
};

}  // namespace talvane
