// Places two to eight seats around the portrait table: the human at the bottom, the others up the left
// side, across the top from left to right and down the right side, in screen order.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/Rectangle.hpp"

namespace talvane {

class GameViewHost;
class PlayerView;

class PlayerViewLayout {
  public:
    enum Side { BOTTOM = 0, LEFT = 1, TOP = 2, RIGHT = 3 };
    // Rotation of each side in radians: bottom 0, left 90 degrees, top 180, right -90.
    static float sideRotation(Side side);

    struct Place {
        Side side = BOTTOM;
        float x = 0, y = 0, scale = 1, rotation = 0;
    };

    // The top seats' fans sit BAR_GAP units below the host's top bar, and the grid fills the room between
    // their labels and the human's (GameViewHost::getGridRoom). A table shorter than this share of its
    // width (a landscape or 3 x 4 window) is laid out short: the top seats' fans at most SHORT_TOP_SCALE
    // and the human's seat SHORT_HAND_FACTOR smaller.
    static constexpr float SHORT_TABLE_RATIO = 1.375f;
    static constexpr float SHORT_TOP_SCALE = 0.32f;
    // The human's seat on a short table is this much smaller than on a portrait one.
    static constexpr float SHORT_HAND_FACTOR = 0.82f;
    static constexpr float BAR_GAP = 2.0f;
    static bool isShortTable(const Rectangle& area);
    // The most cards `seat` may hold in a game of `playersNum` seats.
    static int mostCards(int playersNum, const PlayerView& seat);
    // The host must outlive the layout.
    explicit PlayerViewLayout(GameViewHost& host);

    // The seat places for `playersNum` seats (2..8; other counts give no places) in an area w x h.
    static std::vector<Place> calcPlaces(int playersNum, float w, float h);

    // Adds every seat to the game layer in screen order, places it, then tells the host
    // (GameViewHost::onSeatsPlaced).
    void layout(const std::vector<std::shared_ptr<PlayerView>>& players);

  private:
    GameViewHost& mHost;
};

}  // namespace talvane
