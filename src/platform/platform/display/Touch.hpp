// One touch as it reaches listeners: where it is now and where it was, in stage units.
#pragma once

#include "platform/display/Point.hpp"
#include "platform/display/TouchPhase.hpp"

namespace talvane {

class DisplayObject;

struct Touch {
    int id = 0;  // the mouse is 0; fingers count from 1
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0.0f;
    float globalY = 0.0f;
    float previousGlobalX = 0.0f;
    float previousGlobalY = 0.0f;
    // The object the touch began on; the touch stays with it until it ends (non-owning).
    DisplayObject* target = nullptr;

    Point global() const { return {globalX, globalY}; }
};

}  // namespace talvane
