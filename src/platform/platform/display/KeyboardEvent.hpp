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
    // Other keys arrive as the desktop's key codes (SDL's): letters and space as their lower-case ASCII.
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SPACE = 32;
    static constexpr int KEY_H = 'h';
    static constexpr int KEY_P = 'p';
    static constexpr int PAGE_UP = 0x4000004B;
    static constexpr int PAGE_DOWN = 0x4000004E;
    static constexpr int RIGHT = 0x4000004F;
    static constexpr int LEFT = 0x40000050;
    static constexpr int DOWN = 0x40000051;
    static constexpr int UP = 0x40000052;
    static constexpr int KEYPAD_ENTER = 0x40000058;

    KeyboardEvent(const char* type, int keyCode) : Event(type, false), mKeyCode(keyCode) {}

    int keyCode() const { return mKeyCode; }

  private:
    int mKeyCode;
};

}  // namespace talvane
