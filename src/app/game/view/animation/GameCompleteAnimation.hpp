// The end of a game: posts the total score to the leaderboard and shows the results popup over the table,
// with this game's points of every seat, the reason of each special place and the human's points this game.
// Once a game is complete the animation never signals its end, so the manager takes no further list until
// it is reset (the popup's "次のゲーム" starts the next game, which resets it).
#pragma once

#include <memory>
#include <string>

#include "game/view/animation/AnimationBase.hpp"

namespace talvane {

class GameCompletePopup;
class TurnLog;

class GameCompleteAnimation : public AnimationBase {
  public:
    static inline const std::string SOUND = "conga01.mp3";
    static constexpr double SOUND_VOLUME = 1.0;
    static constexpr double FADE_IN_TIME = 0.01;

    using AnimationBase::AnimationBase;
    ~GameCompleteAnimation() override;
    // Ends at once unless the reply's snapshot says the game is complete.
    void execute() override;
    // Posts the total score and shows the results popup for `info` (the finished game's snapshot), fading
    // in on the shared animation timeline. Used by execute() and by the restore of a finished game.
    void showResult(const RecvDataSubGameInfo& info);
    // Hides the popup (it is kept until the next finished game replaces it).
    void reset() override;

    // Why `playerId` placed where it did, from the game's log: one plain sentence per forbidden finish
    // ("" for a regular finish).
    static std::string outReason(const TurnLog& log, int playerId);

    // The popup of the last finished game; null before the first.
    const std::shared_ptr<GameCompletePopup>& popup() const { return mPopup; }

  private:
    std::shared_ptr<GameCompletePopup> mPopup;
};

}  // namespace talvane
