// Draws the skins of the control kit's theme atlas at two pixels per unit: a light phone-settings look
// with the game's green as accent. Frame names and sizes match the kit's Theme (its nine-slice borders
// assume the corner radii drawn here).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CairoPtr.hpp"

namespace talvane {

class ThemePainter {
  public:
    static constexpr int PIXELS_PER_UNIT = 2;
    static constexpr unsigned ACCENT = 0x2E9E5B;

    // Every skin with its frame name ("header", "row-top", "toggle-thumb", ...).
    std::vector<std::pair<std::string, SurfacePtr>> paintAll() const;
};

}  // namespace talvane
