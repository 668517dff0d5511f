// Suit outlines in a unit box (x and y in -0.5..0.5, y down), scaled and placed by the caller's arguments.
#include "SuitShapes.hpp"

#include <cmath>

namespace talvane {

namespace {

const Rgb kRed = rgbHex(0xC8102E);
const Rgb kBlack = rgbHex(0x16161C);

// Runs from the bottom tip up the left side, over both lobes and down the right, which is
// clockwise on screen. The lobes are mirror images, so a change to one side needs the same change
// with x negated on the other.
void heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.10, 0.32, -0.50, 0.10, -0.50, -0.17);
    cairo_curve_to(cr, -0.50, -0.37, -0.36, -0.48, -0.25, -0.48);
    cairo_curve_to(cr, -0.11, -0.48, -0.03, -0.40, 0, -0.29);
    cairo_curve_to(cr, 0.03, -0.40, 0.11, -0.48, 0.25, -0.48);
    cairo_curve_to(cr, 0.36, -0.48, 0.50, -0.37, 0.50, -0.17);
    cairo_curve_to(cr, 0.50, 0.10, 0.10, 0.32, 0, 0.47);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr) {
    // Slightly concave sides, as on printed cards.
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.11, -0.30, 0.24, -0.14, 0.39, 0);
    cairo_curve_to(cr, 0.24, 0.14, 0.11, 0.30, 0, 0.5);
    cairo_curve_to(cr, -0.11, 0.30, -0.24, 0.14, -0.39, 0);
    cairo_curve_to(cr, -0.24, -0.14, -0.11, -0.30, 0, -0.5);
    cairo_close_path(cr);
}

// The flared stem shared by spades and clubs, wound clockwise on screen like the arcs.
void stem(cairo_t* cr, double top) {
    // `top` must lie inside the body above it so the two overlap without a gap. The neck is 0.09
    // wide and the foot 0.46.
    cairo_move_to(cr, -0.045, top);
    cairo_line_to(cr, 0.045, top);
    cairo_curve_to(cr, 0.05, 0.30, 0.11, 0.44, 0.23, 0.5);
    cairo_line_to(cr, -0.23, 0.5);
    cairo_curve_to(cr, -0.11, 0.44, -0.05, 0.30, -0.045, top);
    cairo_close_path(cr);
}

void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.10, -0.33, 0.50, -0.15, 0.50, 0.09);
    cairo_curve_to(cr, 0.50, 0.26, 0.37, 0.35, 0.25, 0.35);
    cairo_curve_to(cr, 0.14, 0.35, 0.06, 0.29, 0.03, 0.22);
    cairo_line_to(cr, -0.03, 0.22);
    cairo_curve_to(cr, -0.06, 0.29, -0.14, 0.35, -0.25, 0.35);
    cairo_curve_to(cr, -0.37, 0.35, -0.50, 0.26, -0.50, 0.09);
    cairo_curve_to(cr, -0.50, -0.15, -0.10, -0.33, 0, -0.5);
    cairo_close_path(cr);
    // The stem starts at 0.12, above the body's lower notch at 0.22. The overlap winds twice in
    // the same direction, so a non-zero fill keeps it solid where an even-odd fill would cut a
    // hole.
    stem(cr, 0.12);
}

void club(cairo_t* cr) {
    const double r = 0.235;
    auto circle = [cr](double x, double y, double rad) {
        // Without a new sub-path, cairo_arc would draw a line from the previous circle to the
        // start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, rad, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
    circle(0, -0.265, r);
    circle(-0.265, 0.075, r);
    circle(0.265, 0.075, r);
    // The side discs stop at x -0.03 and 0.03; this smaller disc closes the gap between them and
    // gives the stem something to start in.
    circle(0, -0.02, 0.14);
    stem(cr, 0.02);
}

}  // namespace

// Only adds to the path: the caller starts a new one, picks the colour and fills. Values other
// than the first three suits draw the diamond.
void SuitShapes::appendPath(cairo_t* cr, int suit, double cx, double cy, double height, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    // Being the last transform set, the turn is the first applied to the points, so it happens
    // about the pip's own centre. A half turn also keeps the winding direction, which a mirroring
    // scale would reverse.
    if (flipped) cairo_rotate(cr, M_PI);
    switch (suit) {
        case SPADE:
            spade(cr);
            break;
        case CLUB:
            club(cr);
            break;
        case HEART:
            heart(cr);
            break;
        default:
            diamond(cr);
            break;
    }
    // The path is kept in device space, so it survives the restore of the matrix.
    cairo_restore(cr);
}

// Discards any path the caller has pending, and leaves the winding rule and the suit colour set on
// the context.
void SuitShapes::fill(cairo_t* cr, int suit, double cx, double cy, double height, bool flipped) {
    cairo_new_path(cr);
    appendPath(cr, suit, cx, cy, height, flipped);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, colour(suit));
    cairo_fill(cr);
}

double SuitShapes::widthFor(int suit, double height) {
    // The diamond reaches 0.39 to each side of its centre, hence 0.78; the other outlines reach
    // 0.5. Change this together with the outline.
    return suit == DIAMOND ? height * 0.78 : height;
}

Rgb SuitShapes::colour(int suit) {
    // Only diamonds and clubs change in the four-colour deck; spades and hearts fall through to
    // the usual black and red.
    if (sFourColour && suit == DIAMOND) return rgbHex(0x1E5FD0);
    if (sFourColour && suit == CLUB) return rgbHex(0x17884A);
    return isRed(suit) ? kRed : kBlack;
}

}  // namespace talvane
