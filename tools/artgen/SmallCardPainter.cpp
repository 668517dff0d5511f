// Grid cards: white face, border and rounded corners like the large cards, with one big index in place of
// pips.
#include "SmallCardPainter.hpp"

#include <cmath>

#include "CardPainter.hpp"
#include "SuitShapes.hpp"

namespace talvane {

namespace {

constexpr double W = SmallCardPainter::WIDTH;
constexpr double H = SmallCardPainter::HEIGHT;

// The outline lies 1.5 pixels in because the 3-pixel stroke is centred on it: the border covers 0
// to 3 and ends exactly at the card's edge.
void blank(cairo_t* cr) {
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, 1.5, 1.5, W - 3, H - 3, 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setSource(cr, rgbHex(0x8A8E96));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

void SmallCardPainter::paintFace(cairo_t* cr, int suit, int number) const {
    cairo_save(cr);
    blank(cr);
    const Rgb ink = SuitShapes::colour(suit);
    if (number >= 11) {
        // Court cards keep a hint of their panel: a gold-framed cream field behind the letter.
        cairo_new_path(cr);
        cairo_rectangle(cr, 12, 12, W - 24, 84);
        setSource(cr, rgbHex(0xFFF1CC));
        cairo_fill_preserve(cr);
        setSource(cr, rgbHex(0xD9A12B));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // 54 is the middle of the court panel (y 12 to 96), and number cards put their rank at the
    // same height.
    mFont.appendCentred(cr, CardPainter::rankText(number), W / 2, 54, 56, 92);
    setSource(cr, ink);
    cairo_fill(cr);
    // At 58 pixels tall the suit stays within y 105 to 163, below the panel's border, which ends
    // at 97.5.
    SuitShapes::fill(cr, suit, W / 2, 134, 58);
    cairo_restore(cr);
}

void SmallCardPainter::paintBack(cairo_t* cr) const {
    cairo_save(cr);
    blank(cr);
    const double m = 8;
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, m, m, W - 2 * m, H - 2 * m, 5);
    setSource(cr, rgbHex(0x1F3F93));
    cairo_fill_preserve(cr);
    // Takes the path kept by the fill, so the lattice below cannot spill over the white margin.
    cairo_clip(cr);
    setSource(cr, rgbHex(0x4468C4));
    cairo_set_line_width(cr, 2.5);
    const double step = 16;
    // Each d starts one diagonal to the right and one to the left, both at 45 degrees. Running
    // from -180 to below 300 lets lines that start beside the card still cross its lower corners.
    for (double d = -H; d < W + H; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + H, H);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - H, H);
    }
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    // The scale applies to the path alone: it is undone before the stroke, so the gold ring keeps
    // an even width around the 22 by 28.6 pixel ellipse.
    cairo_save(cr);
    cairo_translate(cr, W / 2, H / 2);
    cairo_scale(cr, 1.0, 1.3);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, rgbHex(0x1B3278));
    cairo_fill_preserve(cr);
    setSource(cr, rgbHex(0xD9A12B));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // appendPath instead of fill, because the spade is white here and not in its suit colour.
    SuitShapes::appendPath(cr, SuitShapes::SPADE, W / 2, H / 2, 24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

SurfacePtr SmallCardPainter::face(int suit, int number) const {
    return paintImage(WIDTH, HEIGHT, [&](cairo_t* cr) { paintFace(cr, suit, number); });
}

SurfacePtr SmallCardPainter::back() const {
    return paintImage(WIDTH, HEIGHT, [&](cairo_t* cr) { paintBack(cr); });
}

}  // namespace talvane
