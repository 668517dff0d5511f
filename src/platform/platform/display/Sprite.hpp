// A plain container to group and move display objects together.
#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

namespace talvane {

class Sprite : public DisplayObjectContainer {
  public:
    Sprite() = default;
};

}  // namespace talvane
