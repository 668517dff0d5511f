// Large card faces in the classic layout: corner indices, pip patterns, framed court panels, Joker and back.
#include "CardPainter.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "SuitShapes.hpp"

namespace talvane {

namespace {

// Held as doubles so that W / 2 and the other fractions are not cut to whole pixels.
constexpr double W = CardPainter::WIDTH;
constexpr double H = CardPainter::HEIGHT;
constexpr double kCorner = 11;

const Rgb kWhite = rgbHex(0xFFFFFF);
const Rgb kEdge = rgbHex(0x9A9EA6);
const Rgb kGold = rgbHex(0xD9A12B);
const Rgb kGoldDark = rgbHex(0x9C6B12);
const Rgb kCream = rgbHex(0xFFF5DA);
const Rgb kBlue = rgbHex(0x2B4C9E);
const Rgb kNavy = rgbHex(0x1B3278);
const Rgb kBackBlue = rgbHex(0x1F3F93);
const Rgb kBackLine = rgbHex(0x4468C4);
const Rgb kBlack = rgbHex(0x16161C);
const Rgb kRed = rgbHex(0xC8102E);
const Rgb kGreen = rgbHex(0x2F8F4E);

// Index: rank and small suit in the top-left column; the bottom-right one is the same turned about the
// centre.
constexpr double kIndexX = 19.5;
constexpr double kIndexRankY = 29;
constexpr double kIndexRankHeight = 27;
constexpr double kIndexRankMaxWidth = 27;
constexpr double kIndexSuitY = 60;
constexpr double kIndexSuitHeight = 21;

constexpr double kPipHeight = 33;

struct Pip {
    double x, y;  // fractions of the card's width and height
};

// The classic pip positions of 2..10; pips below the middle are drawn upside down.
std::vector<Pip> pipLayout(int number) {
    const double l = 0.3, c = 0.5, r = 0.7;
    const double top = 0.18, bottom = 0.82, mid = 0.5;
    // The rows of nine and ten divide the span from 0.18 to 0.82 into thirds, which puts q1 at
    // about 0.393 and q2 at about 0.607.
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    switch (number) {
        case 2:
            return {{c, top}, {c, bottom}};
        case 3:
            return {{c, top}, {c, mid}, {c, bottom}};
        case 4:
            return {{l, top}, {r, top}, {l, bottom}, {r, bottom}};
        case 5:
            return {{l, top}, {r, top}, {c, mid}, {l, bottom}, {r, bottom}};
        case 6:
            return {{l, top}, {r, top}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 7:
            // The seventh pip sits at 0.34, between the top and middle rows, with no partner
            // below, so this layout does not look the same upside down.
            return {{l, top}, {r, top}, {c, (top + mid) / 2}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 8:
            return {{l, top},    {r, top},   {c, (top + mid) / 2},
                    {l, mid},    {r, mid},   {c, (mid + bottom) / 2},
                    {l, bottom}, {r, bottom}};
        case 9:
            return {{l, top}, {r, top}, {l, q1},     {r, q1},    {c, mid},
                    {l, q2},  {r, q2},  {l, bottom}, {r, bottom}};
        case 10:
            // The two centre pips lie halfway between the outer rows, at about 0.287 and 0.713.
            return {{l, top}, {r, top}, {c, (top + q1) / 2},    {l, q1},     {r, q1},
                    {l, q2},  {r, q2},  {c, (q2 + bottom) / 2}, {l, bottom}, {r, bottom}};
        default:
            return {};
    }
}

// Turns the context half a turn about the centre of a w x h box, for the mirrored half of a card.
void turnAbout(cairo_t* cr, double w, double h) {
    cairo_translate(cr, w, h);
    cairo_rotate(cr, M_PI);
}

}  // namespace

// Ace is 1 and king is 13; any other number outside that range gives "?" rather than reading past
// the table. The text is static and must not be freed.
const char* CardPainter::rankText(int number) {
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return number >= 1 && number <= 13 ? kRanks[number - 1] : "?";
}

// Only appends to the path, so callers start a new path first when they want this shape alone.
// cairo_new_sub_path prevents a line from an earlier point to the first arc, and cairo_arc itself
// adds the straight sides between corners. The radius should be no more than half the shorter
// side, or the corners overlap.
void CardPainter::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void CardPainter::paintBlank(cairo_t* cr) const {
    cairo_new_path(cr);
    // The inset of 1 matches half the line width of 2, so the border covers 0 to 2 and is not cut
    // off by the image edge. Outside the rounded corners the image stays transparent.
    roundedRect(cr, 1, 1, W - 2, H - 2, kCorner);
    setSource(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, kEdge);
    cairo_stroke(cr);
}

void CardPainter::paintIndex(cairo_t* cr, int suit, int number) const {
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) turnAbout(cr, W, H);
        // appendCentred adds to the current path, so anything left over would be filled together
        // with the rank.
        cairo_new_path(cr);
        mFont.appendCentred(cr, rankText(number), kIndexX, kIndexRankY, kIndexRankHeight, kIndexRankMaxWidth);
        setSource(cr, SuitShapes::colour(suit));
        cairo_fill(cr);
        SuitShapes::fill(cr, suit, kIndexX, kIndexSuitY, kIndexSuitHeight);
        cairo_restore(cr);
    }
}

void CardPainter::paintPips(cairo_t* cr, int suit, int number) const {
    for (const Pip& p : pipLayout(number)) {
        // The limit lies a little above 0.5 so that rounding cannot turn a middle pip. The nearest
        // row below the middle is at about 0.607, which is turned.
        SuitShapes::fill(cr, suit, p.x * W, p.y * H, kPipHeight, p.y > 0.51);
    }
}

void CardPainter::paintAce(cairo_t* cr, int suit) const {
    const double cx = W / 2, cy = H / 2;
    if (suit == SuitShapes::SPADE) {
        // The ace of spades carries the deck's flourish: a large pip inside a fine outline, with a white
        // inlay.
        cairo_new_path(cr);
        // The outline at 126 is larger than the solid pip at 110, which leaves a fine gap of white
        // card between them.
        SuitShapes::appendPath(cr, suit, cx, cy, 126);
        setSource(cr, kBlack);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        SuitShapes::fill(cr, suit, cx, cy, 110);
        // The inlay follows the body only: an upturned heart is the spade without its stem.
        cairo_new_path(cr);
        // Moved up by 9 because the spade's body lies above its stem; the inlay would otherwise
        // sit too low in it.
        SuitShapes::appendPath(cr, SuitShapes::HEART, cx, cy - 9, 72, true);
        setSource(cr, kWhite);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        return;
    }
    SuitShapes::fill(cr, suit, cx, cy, 96);
}

// `top` is a reference height, not a hard limit: the king's middle point rises 2 above it. Any
// number other than 13 or 12 gets the jack's cap. Each branch ends in a fill, a stroke or a loop
// of them, so no path is left for the caller.
void CardPainter::paintHeadpiece(cairo_t* cr, int number, double cx, double top) const {
    cairo_new_path(cr);
    if (number == 13) {
        // King: a crown of three points with jewels on a band.
        const double w = 44, h = 26;
        const double x0 = cx - w / 2, base = top + h;
        // The outer points lean 2 beyond the band on each side, and the middle one stands 6 higher
        // than they do. The jewels below repeat these tip coordinates, so both must change
        // together.
        cairo_move_to(cr, x0, base);
        cairo_line_to(cr, x0 - 2, top + 4);
        cairo_line_to(cr, x0 + w * 0.27, top + 14);
        cairo_line_to(cr, cx, top - 2);
        cairo_line_to(cr, x0 + w * 0.73, top + 14);
        cairo_line_to(cr, x0 + w + 2, top + 4);
        cairo_line_to(cr, x0 + w, base);
        cairo_close_path(cr);
        setSource(cr, kGold);
        cairo_fill_preserve(cr);
        setSource(cr, kGoldDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Painted over the finished crown, so it hides the lower part of the outline. The blue
        // stone is centred 3 above the base, halfway up this band of 6.
        cairo_rectangle(cr, x0, base - 6, w, 6);
        setSource(cr, kRed);
        cairo_fill(cr);
        const double jewels[][2] = {{x0 - 2, top + 4}, {cx, top - 2}, {x0 + w + 2, top + 4}};
        for (const auto& j : jewels) {
            // The stroke or fill before has cleared the path, so each circle starts without a line
            // from the last one.
            cairo_arc(cr, j[0], j[1], 3.2, 0, 2 * M_PI);
            setSource(cr, kWhite);
            cairo_fill_preserve(cr);
            setSource(cr, kGoldDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        cairo_arc(cr, cx, base - 3, 2.2, 0, 2 * M_PI);
        setSource(cr, kBlue);
        cairo_fill(cr);
    } else if (number == 12) {
        // Queen: a low coronet of rounded arches topped with pearls.
        const double w = 40, h = 20;
        const double x0 = cx - w / 2, base = top + h + 4;
        cairo_move_to(cr, x0, base);
        cairo_line_to(cr, x0, top + 10);
        // Four arches, each 10 wide, with each starting where the last ended. The control points
        // at top + 2 pull a curve that begins and ends at top + 10 up to a peak of top + 4.
        for (int i = 0; i < 4; ++i) {
            const double a = x0 + i * w / 4, b = a + w / 4;
            cairo_curve_to(cr, a + 2, top + 2, b - 2, top + 2, b, top + 10);
        }
        cairo_line_to(cr, x0 + w, base);
        cairo_close_path(cr);
        setSource(cr, kGold);
        cairo_fill_preserve(cr);
        setSource(cr, kGoldDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x0, base - 5, w, 5);
        setSource(cr, kBlue);
        cairo_fill(cr);
        for (int i = 0; i <= 4; ++i) {
            // Five pearls stand at the ends of the arches. For i = 0 and i = 4 the remainder is 0,
            // so the two outer pearls sit 2 lower than the three between them.
            cairo_arc(cr, x0 + i * w / 4, top + (i % 4 == 0 ? 8 : 6), 2.8, 0, 2 * M_PI);
            setSource(cr, kWhite);
            cairo_fill_preserve(cr);
            setSource(cr, kGoldDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    } else {
        // Jack: a soft cap with a long feather, worn low on the letter.
        top += 5;
        const double w = 42;
        const double x0 = cx - w / 2, base = top + 24;
        // The feather comes first so that the cap, painted over it, hides its root. Its tip
        // reaches 14 beyond the cap's right side.
        cairo_move_to(cr, x0 + w * 0.55, top + 12);
        cairo_curve_to(cr, x0 + w * 0.75, top - 4, x0 + w + 10, top - 4, x0 + w + 14, top + 2);
        cairo_curve_to(cr, x0 + w + 6, top + 2, x0 + w * 0.85, top + 6, x0 + w * 0.7, top + 14);
        cairo_close_path(cr);
        setSource(cr, kGreen);
        cairo_fill(cr);
        cairo_move_to(cr, x0, base);
        cairo_curve_to(cr, x0 - 2, top + 4, x0 + w + 2, top + 4, x0 + w, base);
        cairo_close_path(cr);
        setSource(cr, kRed);
        cairo_fill_preserve(cr);
        setSource(cr, kGoldDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x0 - 2, base - 5, w + 4, 6);
        setSource(cr, kGold);
        cairo_fill(cr);
    }
}

// Paints the upper half of the panel, with the panel's top left at the origin and the centre line
// at h / 2. paintCourt calls it twice, the second time turned. Layers go from back to front:
// lattice, robe, neckline, brooch, letter, headpiece, emblem. The lines of the lattice run past
// the sides, so the caller must have set a clip.
void CardPainter::paintCourtHalf(cairo_t* cr, int suit, int number, double w, double h) const {
    const double half = h / 2, cx = w / 2;
    const Rgb ink = SuitShapes::colour(suit);
    // Each rank wears its own colour: kings red, queens blue, jacks green.
    const Rgb robe = number == 13 ? rgbHex(0xB3202E) : number == 12 ? kBlue : rgbHex(0x2A7A4A);

    // A faint gold lattice behind the figure.
    cairo_new_path(cr);
    // Each d starts one line leaning right and one leaning left. Starting at -half and running to
    // w + half lets lines that begin outside the panel reach its lower corners.
    for (double d = -half; d < w + half; d += 9) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + half, half);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - half, half);
    }
    // All the lines are stroked in one go, so the 0.22 alpha is applied once and crossings come
    // out no darker than the lines.
    setSource(cr, kGold, 0.22);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Shoulders of the robe rising from the centre line, trimmed in gold and dotted with the suit.
    const double top = half - 46;
    // One curve serves two paths. Joined, it continues the robe's closed outline from the lower
    // left corner; otherwise it starts on its own, so the gold trim follows the shoulders only and
    // not the sides or the centre line.
    auto shoulders = [&](bool joined) {
        if (joined) {
            cairo_line_to(cr, 0, half - 24);
        } else {
            cairo_move_to(cr, 0, half - 24);
        }
        cairo_curve_to(cr, 10, top + 2, 26, top, cx - 14, top);
        cairo_line_to(cr, cx + 14, top);
        cairo_curve_to(cr, w - 26, top, w - 10, top + 2, w, half - 24);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, half);
    shoulders(true);
    cairo_line_to(cr, w, half);
    cairo_close_path(cr);
    setSource(cr, robe);
    cairo_fill(cr);
    cairo_new_path(cr);
    shoulders(false);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        SuitShapes::appendPath(cr, suit, i == 0 ? 17 : w - 17, half - 12, 11);
        setSource(cr, kWhite);
        cairo_fill(cr);
    }
    // The neckline with a brooch bearing the suit.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 15, top);
    cairo_line_to(cr, cx, top + 24);
    cairo_line_to(cr, cx + 15, top);
    cairo_close_path(cr);
    setSource(cr, kCream);
    cairo_fill_preserve(cr);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The circle spans top + 24.5 to top + 39.5: just under the point of the neckline at top + 24
    // and clear of the centre line at top + 46, where the other half begins.
    cairo_arc(cr, cx, top + 32, 7.5, 0, 2 * M_PI);
    setSource(cr, kWhite);
    cairo_fill_preserve(cr);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    SuitShapes::fill(cr, suit, cx, top + 32, 9);

    // The court letter, outlined in gold, wearing its headpiece.
    cairo_new_path(cr);
    // Placed 19 above the shoulders at a height of 36, so its foot ends about 1 above them.
    mFont.appendCentred(cr, rankText(number), cx, top - 19, 36, 52);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke goes first and the fill covers its inner half, which leaves a gold rim of 2.25
    // and the letter at its full weight.
    cairo_stroke_preserve(cr);
    setSource(cr, ink);
    cairo_fill(cr);
    // Painted after the letter so that it overlaps the letter's top. The 5 is measured from the
    // top of the panel while the letter is placed from the centre line, so a change of panel
    // height moves the two apart.
    paintHeadpiece(cr, number, cx, 5);

    // The suit emblem in the panel's corner.
    SuitShapes::fill(cr, suit, 14, 17, 15);
}

// Margins of 37 at the sides and 27 at top and bottom leave the corner columns to paintIndex. From
// here on the coordinates are relative to the panel.
void CardPainter::paintCourt(cairo_t* cr, int suit, int number) const {
    const double x = 37, y = 27, w = W - 2 * x, h = H - 2 * y;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(cr, kCream);
    // Keeps the rectangle for the clip that follows. A plain fill would clear it, and clipping to
    // an empty path hides everything drawn later.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) turnAbout(cr, w, h);
        paintCourtHalf(cr, suit, number, w, h);
        cairo_restore(cr);
    }
    // The centre line and the double frame.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h / 2);
    cairo_line_to(cr, w, h / 2);
    setSource(cr, kGoldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The outer frame is stroked on the panel's edge, so half of its 2.5 width lies outside and
    // the clip would cut it off. The reset drops every clip, including one set by a caller, until
    // cairo_restore brings that back.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(cr, SuitShapes::colour(suit));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Numbers from 11 up go to the court painter. Zero and below reach paintPips, which has no layout
// for them, so such a card shows only the "?" index. The index comes last and lies on top of the
// face.
void CardPainter::paintFace(cairo_t* cr, int suit, int number) const {
    cairo_save(cr);
    paintBlank(cr);
    if (number == 1) {
        paintAce(cr, suit);
    } else if (number >= 11) {
        paintCourt(cr, suit, number);
    } else {
        paintPips(cr, suit, number);
    }
    paintIndex(cr, suit, number);
    cairo_restore(cr);
}

// Built from back to front: the outer horns, the middle one over them, the bells over the tips and
// the band over the lower edges.
void CardPainter::paintJokerCap(cairo_t* cr) const {
    const double cx = W / 2, band = 150;
    // Three horns of the jester's cap: the outer two droop outwards, each with a bell at its tip.
    auto outline = [cr](double side) {
        // Repeats the outer cx and band for the lambda, so a change to either has to be made in
        // both places.
        const double cx = W / 2, band = 150;
        // Mirrors the horn about the card's centre: an offset of -40 lies left of it for side 1
        // and right of it for side -1. The red horn is therefore the left one and the blue one the
        // right.
        auto X = [cx, side](double dx) { return cx + side * dx; };
        cairo_move_to(cr, X(-40), band);
        cairo_curve_to(cr, X(-48), 104, X(-40), 70, X(-58), 96);
        cairo_curve_to(cr, X(-44), 76, X(-22), 104, X(-8), band);
        cairo_close_path(cr);
    };
    const Rgb outer[] = {kRed, kBlue};
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        outline(i == 0 ? 1 : -1);
        setSource(cr, outer[i]);
        cairo_fill_preserve(cr);
        setSource(cr, kBlack);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 20, band);
    cairo_curve_to(cr, cx - 20, 112, cx - 10, 78, cx, 60);
    cairo_curve_to(cr, cx + 10, 78, cx + 20, 112, cx + 20, band);
    cairo_close_path(cr);
    setSource(cr, kGold);
    cairo_fill_preserve(cr);
    setSource(cr, kBlack);
    // Line width 1.6 and the round joins carry over from the loop above, since nothing between has
    // changed them.
    cairo_stroke(cr);
    // The centres lie within a few pixels of the horn tips, 100 against 96 for the outer ones and
    // 58 against 60 for the middle, so the radius of 7 covers each tip.
    const double bells[][2] = {{cx - 58, 100}, {cx, 58}, {cx + 58, 100}};
    for (const auto& b : bells) {
        cairo_new_path(cr);
        cairo_arc(cr, b[0], b[1], 7, 0, 2 * M_PI);
        setSource(cr, kGold);
        cairo_fill_preserve(cr);
        setSource(cr, kBlack);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The slit runs from 1 to 6 below the centre, which keeps it inside the radius of 7.
        cairo_move_to(cr, b[0], b[1] + 1);
        cairo_line_to(cr, b[0], b[1] + 6);
        cairo_stroke(cr);
    }
    // The band: a strip of alternating diamonds.
    const double bx = cx - 44, bw = 88, bh = 14;
    cairo_new_path(cr);
    // Starts 2 above `band`, so the strip hides the bottom outlines of all three horns.
    cairo_rectangle(cr, bx, band - 2, bw, bh);
    setSource(cr, kGold);
    cairo_fill_preserve(cr);
    setSource(cr, kBlack);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // Six steps of 14.7 make 88.2, close to the band's width of 88. The first diamond stands
        // half a step in, at 7.3, and the last at 80.8, so both ends have about the same margin.
        // Height band + 5 is the middle of a strip running from band - 2 to band + 12.
        SuitShapes::appendPath(cr, SuitShapes::DIAMOND, bx + 7.3 + i * 14.7, band + 5, 11);
        setSource(cr, i % 2 == 0 ? kRed : kBlue);
        cairo_fill(cr);
    }
}

void CardPainter::paintJoker(cairo_t* cr) const {
    cairo_save(cr);
    paintBlank(cr);

    // A star burst behind the cap.
    cairo_new_path(cr);
    const double cx = W / 2, cy = 118;
    for (int i = 0; i < 24; ++i) {
        // Twenty-four corners, 15 degrees apart, alternate between radius 72 and 40, which gives
        // twelve points. The factor 1.1 stretches the star upright, so its top and bottom points
        // lie 79.2 from the centre.
        const double a = i * M_PI / 12, rad = i % 2 == 0 ? 72 : 40;
        const double px = cx + rad * std::cos(a), py = cy + rad * std::sin(a) * 1.1;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    setSource(cr, rgbHex(0xFFE9A8));
    cairo_fill(cr);

    paintJokerCap(cr);

    cairo_new_path(cr);
    mFont.appendCentred(cr, "JOKER", cx, 200, 24, 110);
    setSource(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setSource(cr, kRed);
    cairo_fill(cr);

    // Corner indices: the word written downwards with a small star.
    static const char* const kLetters[] = {"J", "O", "K", "E", "R"};
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) turnAbout(cr, W, H);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            // A step of 15.5 with letters 12.5 high leaves about 3 between them; the five centres
            // run from 20 to 82. All are gathered in one path and filled once after the loop.
            mFont.appendCentred(cr, kLetters[i], kIndexX, 20 + i * 15.5, 12.5, 16);
        }
        setSource(cr, corner == 0 ? kRed : kNavy);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void CardPainter::paintBack(cairo_t* cr) const {
    cairo_save(cr);
    paintBlank(cr);
    const double m = 9, iw = W - 2 * m, ih = H - 2 * m;
    cairo_new_path(cr);
    roundedRect(cr, m, m, iw, ih, 7);
    setSource(cr, kBackBlue);
    cairo_fill_preserve(cr);
    // Keeps the lattice and dots, which run beyond the field on all sides, inside its rounded
    // shape. The path survives to this point because of the preserving fill.
    cairo_clip(cr);

    // A diamond lattice with a dot at each crossing.
    setSource(cr, kBackLine);
    cairo_set_line_width(cr, 2);
    const double step = 15;
    // The range extends by H at both ends so that slanted lines starting outside still cross the
    // card from top to bottom. The lines count from -H and the dots from 0, so the dots meet the
    // crossings only while H is a multiple of `step`.
    for (double d = -H; d < W + H; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + H, H);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - H, H);
    }
    cairo_stroke(cr);
    setSource(cr, rgbHex(0x8FA9EE));
    for (double y = 0; y < H + step; y += step / 2) {
        // Rounding turns the accumulated y back into a whole row number, so a tiny error cannot
        // flip its parity. Crossings lie every 7.5 down, and odd rows are shifted sideways by 7.5.
        const int row = static_cast<int>(std::lround(y / (step / 2)));
        for (double x = (row % 2) * step / 2; x < W + step; x += step) {
            // Without a new sub-path, cairo would join each dot to the one before it, and the
            // single fill after the loops would fill the areas between them.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
    cairo_reset_clip(cr);

    // A fine white frame inside the blue field.
    cairo_new_path(cr);
    roundedRect(cr, m + 5, m + 5, iw - 10, ih - 10, 4);
    setSource(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);

    // The centre medallion with the four suits in a cross.
    const double cx = W / 2, cy = H / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale makes an ellipse 34 by 44.2 out of the circle. It is undone before stroking, while
    // the path keeps its shape, so the rims have the same thickness all the way round.
    cairo_scale(cr, 1.0, 1.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, kNavy);
    cairo_fill_preserve(cr);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 3);
    // Keeps the ellipse for the white stroke, which runs along the middle of the gold one and
    // leaves 0.9 of gold on either side.
    cairo_stroke_preserve(cr);
    setSource(cr, kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const std::pair<int, std::pair<double, double>> suits[] = {{SuitShapes::SPADE, {0, -22}},
                                                               {SuitShapes::HEART, {17, 0}},
                                                               {SuitShapes::CLUB, {0, 22}},
                                                               {SuitShapes::DIAMOND, {-17, 0}}};
    for (const auto& [suit, at] : suits) {
        cairo_new_path(cr);
        SuitShapes::appendPath(cr, suit, cx + at.first, cy + at.second, 17);
        setSource(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Each call paints a new image owned by the caller. The lambda may capture by reference because
// paintImage runs it before returning.
SurfacePtr CardPainter::face(int suit, int number) const {
    return paintImage(WIDTH, HEIGHT, [&](cairo_t* cr) { paintFace(cr, suit, number); });
}

SurfacePtr CardPainter::joker() const {
    return paintImage(WIDTH, HEIGHT, [&](cairo_t* cr) { paintJoker(cr); });
}

SurfacePtr CardPainter::back() const {
    return paintImage(WIDTH, HEIGHT, [&](cairo_t* cr) { paintBack(cr); });
}

}  // namespace talvane
