// Plates are rounded rectangles in flat fills; thumbs get a soft shadow from stacked translucent circles;
// arrows and marks are stroked paths with round caps.
#include "ThemePainter.hpp"

#include <cmath>

#include "CardPainter.hpp"

namespace talvane {

namespace {

constexpr double U = ThemePainter::PIXELS_PER_UNIT;

// Units to whole pixels, for image sizes. Radii and line widths are multiplied by U without
// rounding, so a 0.75-unit border stays 1.5 pixels wide.
int px(double units) {
    return static_cast<int>(std::lround(units * U));
}

// A rounded plate filling the image; `radii` per corner (top-left, top-right, bottom-right, bottom-left).
SurfacePtr plate(double w, double h, double tl, double tr, double br, double bl, unsigned fill,
                 double alpha = 1, unsigned border = 0, double borderWidth = 0) {
    return paintImage(px(w), px(h), [&](cairo_t* cr) {
        const double W = px(w), H = px(h);
        // A stroke is centred on its path, so the path moves in by half the border to keep the
        // whole line inside the image. A 0.75-unit border gives an inset of 0.75 pixels.
        const double inset = borderWidth > 0 ? borderWidth * U / 2 : 0;
        const double x0 = inset, y0 = inset, x1 = W - inset, y1 = H - inset;
        // Reducing the radius by the inset keeps the border's outer edge at the requested radius:
        // 8 units with that border give a path radius of 15.25 pixels and an outer one of 16. The
        // lower bound keeps a square corner from going negative.
        const auto corner = [&](double r) { return std::max(0.0, r * U - inset); };
        cairo_new_path(cr);
        // Clockwise from the top edge: each line ends where the next corner's arc begins, and a
        // zero radius leaves out the arc so that the lines meet in a square corner.
        cairo_move_to(cr, x0 + corner(tl), y0);
        cairo_line_to(cr, x1 - corner(tr), y0);
        if (tr > 0) cairo_arc(cr, x1 - corner(tr), y0 + corner(tr), corner(tr), -M_PI / 2, 0);
        cairo_line_to(cr, x1, y1 - corner(br));
        if (br > 0) cairo_arc(cr, x1 - corner(br), y1 - corner(br), corner(br), 0, M_PI / 2);
        cairo_line_to(cr, x0 + corner(bl), y1);
        if (bl > 0) cairo_arc(cr, x0 + corner(bl), y1 - corner(bl), corner(bl), M_PI / 2, M_PI);
        cairo_line_to(cr, x0, y0 + corner(tl));
        if (tl > 0) cairo_arc(cr, x0 + corner(tl), y0 + corner(tl), corner(tl), M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        setSource(cr, rgbHex(fill), alpha);
        if (borderWidth > 0) {
            // The fill comes first, so the border's inner half covers the edge of the fill.
            // `alpha` applies to the fill only.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, borderWidth * U);
            setSource(cr, rgbHex(border));
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    });
}

SurfacePtr rounded(double w, double h, double r, unsigned fill, double alpha = 1, unsigned border = 0,
                   double borderWidth = 0) {
    return plate(w, h, r, r, r, r, fill, alpha, border, borderWidth);
}

// A white disc of `diameter` units centred in a `size` square, with a soft shadow below it.
SurfacePtr thumb(double size, double diameter, double shadowAlpha) {
    // `size` has to exceed `diameter`, since the shadow spreads into the margin between them.
    return paintImage(px(size), px(size), [&](cairo_t* cr) {
        const double c = px(size) / 2.0, r = diameter * U / 2;
        const int steps = 6;
        for (int i = steps; i >= 1; --i) {
            // The shadow grows in six equal steps. For the toggle's thumb (31 and 27 units) the
            // margin is 4 pixels, and the widest circle has a radius of 27 + 3.2 = 30.2 pixels.
            const double g = (size - diameter) * U / 2 * i / steps;
            cairo_new_path(cr);
            cairo_arc(cr, c, c + 1.2 * U * 0.5, r + g * 0.8, 0, 2 * M_PI);
            // Where all six circles overlap, their opacities combine to slightly less than
            // shadowAlpha, about 0.25 for 0.28; towards the rim fewer overlap, which makes the
            // soft edge.
            cairo_set_source_rgba(cr, 0, 0, 0, shadowAlpha / steps);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        // A faint one-pixel outline keeps the white disc visible on a white background.
        cairo_set_line_width(cr, 0.5 * U);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        cairo_stroke(cr);
    });
}

// A chevron pointing left (back) or right (forward), stroked in the accent colour.
SurfacePtr chevron(bool left) {
    const double w = 11, h = 19, lw = 2.6;
    return paintImage(px(w), px(h), [&](cairo_t* cr) {
        // Half the stroke plus one pixel, here 3.6, so the round caps and the tip's join stay
        // inside the image.
        const double m = lw * U / 2 + 1;
        // Swapping the two x positions mirrors the arrow, so both directions share one shape and
        // size.
        const double tipX = left ? m : px(w) - m, backX = left ? px(w) - m : m;
        cairo_move_to(cr, backX, m);
        cairo_line_to(cr, tipX, px(h) / 2.0);
        cairo_line_to(cr, backX, px(h) - m);
        cairo_set_line_width(cr, lw * U);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, rgbHex(ThemePainter::ACCENT));
        cairo_stroke(cr);
    });
}

// The small up-and-down chevrons of a closed picker.
SurfacePtr pickerChevron() {
    const double w = 8, h = 12, lw = 1.5;
    return paintImage(px(w), px(h), [&](cairo_t* cr) {
        const double m = lw * U / 2 + 1, W = px(w), H = px(h);
        // The two chevrons mirror each other about the middle: their open ends lie at 9.12 and
        // 14.88 of 24 pixels, which leaves a gap after the 3-pixel stroke. The second move_to
        // starts a separate sub-path, so one stroke draws both.
        cairo_move_to(cr, m, H * 0.38);
        cairo_line_to(cr, W / 2, m);
        cairo_line_to(cr, W - m, H * 0.38);
        cairo_move_to(cr, m, H * 0.62);
        cairo_line_to(cr, W / 2, H - m);
        cairo_line_to(cr, W - m, H * 0.62);
        cairo_set_line_width(cr, lw * U);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, rgbHex(0x8E8E93));
        cairo_stroke(cr);
    });
}

SurfacePtr checkMark() {
    const double s = 14, lw = 2.2;
    return paintImage(px(s), px(s), [&](cairo_t* cr) {
        const double S = px(s);
        // The points are fractions of the side but the stroke width is fixed in units. If the size
        // changes, check that the round ends still fit: on 28 pixels the right one reaches about
        // 26.8.
        cairo_move_to(cr, S * 0.14, S * 0.54);
        cairo_line_to(cr, S * 0.40, S * 0.78);
        cairo_line_to(cr, S * 0.88, S * 0.22);
        cairo_set_line_width(cr, lw * U);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, rgbHex(ThemePainter::ACCENT));
        cairo_stroke(cr);
    });
}

// The callout's pointer: a triangle with a softened tip, pointing up (bubble below) or down.
SurfacePtr calloutArrow(bool up, unsigned fill, double alpha) {
    const double w = 18, h = 9;
    return paintImage(px(w), px(h), [&](cairo_t* cr) {
        const double W = px(w), H = px(h);
        // Only the base and tip heights swap for the downward pointer; the base always touches the
        // image's edge, where the bubble joins.
        const double base = up ? H : 0, tip = up ? 0 : H;
        cairo_move_to(cr, 0, base);
        // The control points share the height of the curve's ends, so each side leaves the base
        // level and arrives at the tip level. That flares the foot into the bubble's edge and
        // rounds the tip.
        cairo_curve_to(cr, W * 0.3, base, W * 0.42, tip, W / 2, tip);
        cairo_curve_to(cr, W * 0.58, tip, W * 0.7, base, W, base);
        cairo_close_path(cr);
        setSource(cr, rgbHex(fill), alpha);
        cairo_fill(cr);
    });
}

SurfacePtr header() {
    const double w = 8, h = 44;
    // Colour varies only from top to bottom, so a narrow strip is enough and can be stretched
    // sideways.
    return paintImage(px(w), px(h), [&](cairo_t* cr) {
        const double W = px(w), H = px(h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
        cairo_pattern_add_color_stop_rgb(g, 0, 0xFC / 255.0, 0xFC / 255.0, 0xFD / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0xF4 / 255.0, 0xF5 / 255.0, 0xF7 / 255.0);
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this only gives up the one from
        // the create call.
        cairo_pattern_destroy(g);
        // A hairline in the accent under a thin grey line: the bar's lower edge.
        cairo_rectangle(cr, 0, H - 1, W, 1);
        setSource(cr, rgbHex(0xC6C6C8));
        cairo_fill(cr);
    });
}

}  // namespace

// Returns the frames in the order they are added, and the caller owns the surfaces. States of one
// control share size and radius, so swapping frames does not move its outline.
std::vector<std::pair<std::string, SurfacePtr>> ThemePainter::paintAll() const {
    constexpr unsigned WHITE = 0xFFFFFF, BG = 0xF2F2F7, LINE = 0xD1D1D6, BUBBLE = 0x2C2C2E;
    std::vector<std::pair<std::string, SurfacePtr>> out;
    const auto add = [&](const char* name, SurfacePtr s) { out.emplace_back(name, std::move(s)); };
    add("header", header());
    add("list-background", rounded(4, 4, 0, BG));
    add("section-header", rounded(3, 13, 1.5, ACCENT));
    add("row-single", rounded(24, 24, 10, WHITE));
    // Top and bottom rows are each half of row-single, with the same 10-unit radius on the outer
    // corners and square corners where rows meet.
    add("row-top", plate(24, 12, 10, 10, 0, 0, WHITE));
    add("row-middle", rounded(4, 4, 0, WHITE));
    add("row-bottom", plate(24, 12, 0, 0, 10, 10, WHITE));
    // One unit high, so it keeps at least one whole pixel on screens below two pixels per unit.
    add("row-separator", paintImage(px(4), px(1), [&](cairo_t* cr) {
            setSource(cr, rgbHex(0xDCDCE0));
            cairo_paint(cr);
        }));
    add("picker-button", rounded(24, 30, 8, 0xF3F4F6, 1, 0xD5D8DC, 0.75));
    add("picker-button-down", rounded(24, 30, 8, 0xE2E5E9, 1, 0xC9CDD2, 0.75));
    add("picker-list", rounded(40, 40, 14, WHITE));
    add("picker-check", checkMark());
    add("picker-chevron", pickerChevron());
    // A radius of half the height makes round ends. The off track's border is inset, so both
    // tracks have the same outer shape.
    add("toggle-track-on", rounded(51, 31, 15.5, ACCENT));
    add("toggle-track-off", rounded(51, 31, 15.5, 0xE4E4E8, 1, 0xD8D8DC, 0.75));
    // As tall as the track: the 27-unit disc leaves 2 units of track showing above and below.
    add("toggle-thumb", thumb(31, 27, 0.28));
    add("slider-track-min", rounded(8, 4, 2, ACCENT));
    add("slider-track-max", rounded(8, 4, 2, LINE));
    add("slider-thumb", thumb(28, 24, 0.3));
    add("button-up", rounded(24, 30, 8, 0xE6F4EC, 1, 0xBFE3CD, 0.75));
    add("button-down", rounded(24, 30, 8, 0xC7E7D4, 1, 0x9FD3B4, 0.75));
    // The arrows use the same colour and opacity as the bubble; a difference would show where they
    // join.
    add("callout", rounded(24, 24, 10, BUBBLE, 0.96));
    add("callout-arrow-up", calloutArrow(true, BUBBLE, 0.96));
    add("callout-arrow-down", calloutArrow(false, BUBBLE, 0.96));
    add("alert", rounded(40, 40, 14, WHITE));
    add("alert-button-down", rounded(20, 20, 8, 0xE9E9EE));
    add("back-arrow", chevron(true));
    add("forward-arrow", chevron(false));
    return out;
}

}  // namespace talvane
