// The container that holds the table: the grid, the deck pile, the seats and the labels the animations
// add (later children lie on top). It has no behaviour of its own; the scene listens for touches on it.
#pragma once

#include "platform/display/Sprite.hpp"

namespace talvane {

class GameLayer : public Sprite {
  public:
    GameLayer() = default;
};

}  // namespace talvane
