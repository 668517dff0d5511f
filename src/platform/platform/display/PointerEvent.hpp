// The mouse pointer's place on the stage, for hover reactions (desktop only: touches have no hover).
#pragma once

#include "platform/display/Event.hpp"
#include "platform/display/Point.hpp"

namespace talvane {

class PointerEvent : public Event {
  public:
    PointerEvent(const char* type, Point stagePoint) : Event(type, false), mPoint(stagePoint) {}

    // Stage units.
    Point point() const { return mPoint; }

  private:
    Point mPoint;
};

}  // namespace talvane
