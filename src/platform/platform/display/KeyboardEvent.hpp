// A key press or release, broadcast by the stage to every object on it that listens.
#pragma once

#include "platform/display/Event.hpp"

namespace talvane {

class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    // Escape on the desktop and the back key on Android both arrive as this code.
    static constexpr int BACK = 16777238;

    KeyboardEvent(const char* type, int keyCode) : Event(type, false), mKeyCode(keyCode) {}

    int keyCode() const { return mKeyCode; }

  private:
    int mKeyCode;
};

}  // namespace talvane
