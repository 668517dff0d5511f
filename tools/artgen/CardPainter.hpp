// Draws the large cards: the 52 faces, the Joker and the patterned back, each on a 180 x 270 pixel canvas
// (three pixels per unit of the 60 x 90 card).
#pragma once

#include <cairo.h>

#include "CairoPtr.hpp"
#include "GlyphText.hpp"

namespace talvane {

class CardPainter {
  public:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 270;

    // `font` is borrowed and must outlive the painter.
    explicit CardPainter(const GlyphText& font) : mFont(font) {}

    // Each paint method draws the card with its top-left corner at the context's origin, in pixels of the
    // 180 x 270 canvas; the caller's matrix may scale it to any size.
    void paintFace(cairo_t* cr, int suit, int number) const;
    void paintJoker(cairo_t* cr) const;
    void paintBack(cairo_t* cr) const;

    // The same cards as new 180 x 270 images.
    SurfacePtr face(int suit, int number) const;
    SurfacePtr joker() const;
    SurfacePtr back() const;

    // Rank text of a card number 1..13: "A", "2".."10", "J", "Q", "K".
    static const char* rankText(int number);

    // Appends a rounded rectangle at (x, y) of w x h pixels with corner radius r as a new sub-path.
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

  private:
    void paintBlank(cairo_t* cr) const;
    void paintIndex(cairo_t* cr, int suit, int number) const;
    void paintPips(cairo_t* cr, int suit, int number) const;
    void paintAce(cairo_t* cr, int suit) const;
    void paintCourt(cairo_t* cr, int suit, int number) const;
    void paintCourtHalf(cairo_t* cr, int suit, int number, double w, double h) const;
    void paintHeadpiece(cairo_t* cr, int number, double cx, double top) const;
    void paintJokerCap(cairo_t* cr) const;

    const GlyphText& mFont;
};

}  // namespace talvane
