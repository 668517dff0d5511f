// What the table's button sets need from the scene that shows them: the container they are added to
// (whose coordinates are theirs), the table's geometry and textures, the UI timeline, the human's
// selection as the play buttons ask it, and the actions the buttons send. The game scene implements it.
#pragma once

#include <memory>
#include <string>

#include "common/TimeLineCustom.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

class DisplayObject;
class DisplayObjectContainer;
class PlayerViewManager;
class Texture;

class ButtonHost {
  public:
    virtual ~ButtonHost() = default;
    // The container the buttons and their popups go onto; lives as long as the host.
    virtual DisplayObjectContainer& buttonLayer() = 0;
    // The table rectangle (units of the button layer).
    virtual Rectangle getGameArea() const = 0;
    // Texture by name; null when unknown.
    virtual std::shared_ptr<Texture> getTexture(const std::string& name) = 0;
    // The template whose scale the action buttons take (null: the sets' own scale).
    virtual const std::shared_ptr<DisplayObject>& getDiscardButtonTemplate() const = 0;
    // The seats; exist from the host's build on.
    virtual PlayerViewManager* getPlayerViewManager() const = 0;
    // The timeline of the buttons and popups.
    virtual const std::shared_ptr<TimeLineCustom>& getUITimeline() const = 0;

    // The human's selection: how many cards are raised, and whether they can be played or passed.
    virtual int selectedCardsNum() const = 0;
    virtual bool canPlaySelection() = 0;
    virtual bool canPassSelection() = 0;
    // Passes the human may still make before the next one puts them out; -1 without a limit.
    virtual int passesLeft() = 0;

    // The raised cards played.
    virtual void playSelection() = 0;
    // The pass button's action (a pass that would put the human out asks first).
    virtual void requestPass() = 0;
    // The raised cards lowered.
    virtual void cancelSelection() = 0;
    // The hint shown for the human's hand.
    virtual void showSelectionHint() = 0;
    // The answer to the Joker question put to `playerId` about `jokerCardStr`.
    virtual void answerJokerAsk(int playerId, const std::string& jokerCardStr, bool receive) = 0;
    // The game skip the human accepted, carried out.
    virtual void executeGameSkip() = 0;
};

}  // namespace talvane
