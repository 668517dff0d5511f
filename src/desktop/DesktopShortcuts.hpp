// The desktop keys that act on the scenes: Ctrl+N asks for a new game on the table (the 新規 button's
// question), F1 opens the help as the current scene's ヘルプ does. Each does what a tap on that button
// would, and only when such a tap would reach it (no popup over it).
#pragma once

#include "platform/sdl/Window.hpp"

namespace talvane {

class DesktopShortcuts {
  public:
    // Acts on the current scene of the scene manager; false when the key did nothing.
    static bool run(Window::Shortcut shortcut);
};

}  // namespace talvane
