// A turn of the mouse wheel over a display object; bubbles from the object under the pointer to the stage.
#pragma once

#include "platform/display/Event.hpp"
#include "platform/display/Point.hpp"

namespace talvane {

class WheelEvent : public Event {
  public:
    static constexpr const char* WHEEL = "wheel";

    // `globalX`/`globalY`: the pointer in stage units; `deltaX`/`deltaY`: notches turned (positive deltaY:
    // away from the user, which scrolls content towards its top).
    WheelEvent(float globalX, float globalY, float deltaX, float deltaY)
        : Event(WHEEL, true), mGlobal{globalX, globalY}, mDeltaX(deltaX), mDeltaY(deltaY) {}

    Point global() const { return mGlobal; }
    float deltaX() const { return mDeltaX; }
    float deltaY() const { return mDeltaY; }

  private:
    Point mGlobal;
    float mDeltaX, mDeltaY;
};

}  // namespace talvane
