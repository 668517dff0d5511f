// Draws the scene artwork of the menu atlas (two pixels per unit) and the desktop app icon.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CairoPtr.hpp"
#include "GlyphText.hpp"

namespace talvane {

class CardPainter;

class MenuPainter {
  public:
    static constexpr int PIXELS_PER_UNIT = 2;
    // The background fixes the 320 x 480 design space: scenes stretch it to the screen's height and move
    // their items by the same ratio, so its height must stay 480 units.
    static constexpr int BG_WIDTH = 640;
    static constexpr int BG_HEIGHT = 960;

    // `font` is borrowed and must outlive the painter.
    explicit MenuPainter(const GlyphText& font) : mFont(font) {}

    // Every frame of the menu atlas with its texture name: "BgMC", "DiscardButtonMC", "question",
    // "twitter_button", "facebook_button", "line_button", "AppIconSlotMC".
    std::vector<std::pair<std::string, SurfacePtr>> paintAll() const;

    // The app icon, `size` pixels square: two fanned sevens on the table's felt.
    SurfacePtr appIcon(const CardPainter& cards, int size) const;

    SurfacePtr background() const;
    SurfacePtr actionButton() const;
    SurfacePtr helpIcon() const;
    // A round badge in `colour` with the white `letter` mark.
    SurfacePtr shareBadge(unsigned colour, const std::string& letter) const;
    SurfacePtr iconSlot() const;

  private:
    const GlyphText& mFont;
};

}  // namespace talvane
