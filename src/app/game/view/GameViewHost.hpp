// What the table's views need from the scene that owns them: the game layer and game area, the shared
// animation timeline, the suit order of the grid rows, the human's input type, the clock for the
// creation steps, the card textures and the card view manager. The game scene implements it; tests fake it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "game/view/HumanInputType.hpp"
#include "game/view/TextureLookup.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/time/Clock.hpp"

namespace talvane {

class CardViewManager;
class GameLayer;

class GameViewHost {
  public:
    virtual ~GameViewHost() = default;
    // The container of the table (grid, deck pile, seats); lives as long as the host.
    virtual std::shared_ptr<GameLayer> getGameLayer() = 0;
    // The table rectangle; every table position is a fraction of its width and height (units).
    virtual Rectangle getGameArea() const = 0;
    // The shared animation timeline (deal, select and unselect moves go here).
    virtual TimeLineCustom& getAnimationTimeline() = 0;
    // Suit indices of the grid rows, top to bottom (engine query "gcso"); empty when the query fails.
    virtual std::vector<int> getCardSuitOrder() = 0;
    virtual HumanInputType humanInputType() const = 0;
    // The clock the one-shot timers of the card creation run on.
    virtual Clock& getClock() = 0;
    // Texture by name; null when unknown.
    virtual std::shared_ptr<Texture> getTexture(const std::string& name) = 0;
    // The card views; null until the host has made them.
    virtual CardViewManager* getCardViewManager() = 0;
    // The height of the host's bar across the top of the table (units): the top seats move down by half of
    // it (on a short table, wholly below it), and no label is placed under it.
    virtual float getTopBarHeight() const { return 0.0f; }
    // Where the grid is fitted in, centred (game layer units); none: the grid keeps its portrait place.
    virtual std::optional<Rectangle> getGridRoom() const { return std::nullopt; }
    // Called once the seats are placed anew (a new seat count, a new window or hand size).
    virtual void onSeatsPlaced() {}
    // The rules' pass limit (PASS_UNLIMITED for none); none when the host cannot tell, and the seats then
    // show their pass count alone.
    static constexpr int PASS_UNLIMITED = -1;
    virtual std::optional<int> getPassLimit() { return std::nullopt; }
    // The human's hand is drawn this much larger than the seat layout's scale (the large-cards setting).
    virtual float getHandScale() const { return 1.0f; }
};

}  // namespace talvane
