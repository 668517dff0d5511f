// What the table animations need from the scene that runs them: the table's views, the ranks the engine
// gives the seats, the turn log's lines, and the turn loop's and the scene's steps that follow an
// animation (the game skip, the score report, the results and the next game). The game scene implements it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/view/infoView/TurnLog.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

class CardViewManager;
class DisplayObjectContainer;
class GameLayer;
class PlayerViewManager;
class TableCaption;

class AnimationHost {
  public:
    virtual ~AnimationHost() = default;
    // The views; the animations run only once the card views and the grid exist.
    virtual std::shared_ptr<GameLayer> getGameLayer() = 0;
    virtual Rectangle getGameArea() const = 0;
    virtual CardViewManager* getCardViewManager() = 0;
    virtual PlayerViewManager* getPlayerViewManager() const = 0;
    // The container popups over the table go onto.
    virtual std::shared_ptr<DisplayObjectContainer> popupLayer() = 0;
    // The caption over the table; null before the host's build.
    virtual TableCaption* getCaption() const = 0;

    // The rank `playerId` is given when the game ends (its title, or with asText its line); none when the
    // engine cannot tell.
    virtual std::optional<std::string> nextPlayerRank(int playerId, bool asText) = 0;
    // The turn log of the game, and the line of its last moment of `kind` (of `playerId`, -1 any).
    virtual const TurnLog& turnLog() const = 0;
    virtual std::string turnLogLine(TurnLog::Kind kind, int playerId = -1) const = 0;
    // The last pass was made by auto pass.
    virtual bool lastPassAutomatic() const = 0;

    // The human finished with others still playing: the rest of the game is skipped.
    virtual void skipAfterHumanFinished() = 0;
    // The game is over: the scores are recorded, then the results are on display.
    virtual void reportTotalScore() = 0;
    virtual void onResultShown() = 0;
    // The results popup's buttons: the score screen, the next game.
    virtual void showScores() = 0;
    virtual void onNextGame() = 0;
};

}  // namespace talvane
