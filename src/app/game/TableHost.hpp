// What the table scene's collaborators (TurnLoop, HumanSelection, GameRestore, KeyboardPlay) need from the
// scene beyond the engine client: its views and button sets, its two timelines, the human's input and the
// table's settings, and the few scene actions they trigger. The game scene implements it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/view/GameViewHost.hpp"
#include "platform/display/Point.hpp"

namespace talvane {

class AnimationManager;
class DisplayObjectContainer;
class ButtonManager;
class DiscardJokerRecieveAskButtonManager;
class GameSkipButtonManager;
class PlayerView;
class PlayerViewManager;

class TableHost : public GameViewHost {
  public:
    // The views; the seats and the button sets exist from the scene's build on, the card views and the
    // animations once the card views are made (null before).
    virtual PlayerViewManager* getPlayerViewManager() const = 0;
    virtual AnimationManager* getAnimationManager() const = 0;
    // The seat whose turn it is; null between turns.
    virtual std::shared_ptr<PlayerView> currentPlayer() const = 0;
    // The pacing timeline of the turns and the timeline of the buttons and popups.
    virtual const std::shared_ptr<TimeLineCustom>& getMainTimeline() const = 0;
    virtual const std::shared_ptr<TimeLineCustom>& getUITimeline() const = 0;
    // The button set shown for the current input (null: none); the Joker question's and the skip's.
    virtual ButtonManager* getCurrentButtonManager() const = 0;
    virtual DiscardJokerRecieveAskButtonManager* getDiscardJokerRecieveAskButtonManager() const = 0;
    virtual GameSkipButtonManager* getGameSkipButtonManager() const = 0;
    // The four buttons of the top bar, left to right.
    virtual std::vector<std::shared_ptr<DisplayObjectContainer>> topButtons() const = 0;
    // A stage point in the scene's coordinates.
    virtual Point toScene(Point global) const = 0;

    // Input from the engine state (the play buttons, the Joker question or none), or none.
    virtual void enableInput() = 0;
    virtual void disableInput() = 0;
    // The current button set shown again for the selection as it is.
    virtual void showCurrentButtons() = 0;
    // One line just above the human's hand.
    virtual void showHandLine(const std::string& text) = 0;
    // The turn log changed (a moment added, or the log emptied or read back); a non-empty `caption` is
    // the moment's line, shown over the table.
    virtual void onTurnLogged(const std::string& caption) = 0;
    // Passes the human may still make before the next one puts them out; -1 without a limit.
    virtual int passesLeft() = 0;
    // The pass button's action: a pass that would put the human out asks first.
    virtual void requestPass() = 0;

    // The table's settings as last applied.
    virtual bool quickCardSelect() const = 0;
    virtual bool autoPass() const = 0;
    virtual bool gameSkip() const = 0;
    // The human's seat plays by itself and finished games are followed by the next (the program's flag).
    virtual bool isDemo() const = 0;

    // The table emptied: no selection, no animation, no popup, the settings applied again.
    virtual void reset() = 0;
    // Reset, then a new game from the engine, dealt.
    virtual void onNextGame() = 0;
    // The own-app line under a tall table.
    virtual void showMyAdText() = 0;
};

}  // namespace talvane
