// Draws the grid cards of the table (shown at 40 x 60 units) at 120 x 180 pixels: a large rank over a large
// suit, so a card reads at a glance even at the grid's reduced scale.
#pragma once

#include <cairo.h>

#include "CairoPtr.hpp"
#include "GlyphText.hpp"

namespace talvane {

class SmallCardPainter {
  public:
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 180;

    // `font` is borrowed and must outlive the painter.
    explicit SmallCardPainter(const GlyphText& font) : mFont(font) {}

    // Draw with the card's top-left corner at the context's origin.
    void paintFace(cairo_t* cr, int suit, int number) const;
    void paintBack(cairo_t* cr) const;

    SurfacePtr face(int suit, int number) const;
    SurfacePtr back() const;

  private:
    const GlyphText& mFont;
};

}  // namespace talvane
