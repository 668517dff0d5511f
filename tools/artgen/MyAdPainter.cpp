// Each icon is drawn in a 192-pixel design square: a soft shadow, the rounded plate in the app's gradient
// with a gloss over its upper half, then the app's mark in the middle.
#include "MyAdPainter.hpp"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "CardPainter.hpp"
#include "SuitShapes.hpp"

namespace talvane {

namespace {

// Paints a square icon and a wide banner for each entry of a fixed table of apps and saves them as
// PNG files. writeAll makes the folders and walks the table; icon scales its context to the design
// square, lays the plate and lets paintMark add the picture; banner shrinks a fresh icon onto a
// gradient and sets the title beside it. The table and the name tests in paintMark must agree,
// since a name without a branch gets a bare plate. The drawing helpers share only the context and
// leave its path empty, so each shape starts anew.
constexpr double DESIGN = 192.0;

// The match is exact. The pointer refers to the static table and stays valid; null marks an
// unknown name, which icon and banner pass on as an empty result.
const MyAdPainter::App* find(const std::string& name) {
    for (const auto& app : MyAdPainter::apps()) {
        if (app.name == name) return &app;
    }
    return nullptr;
}

// Fills the current path with a vertical gradient. y0 and y1 are in the context's current
// coordinates, so the gradient turns with a rotated tile. With `preserve` the path survives for an
// outline, and the caller has to use it up.
void linearFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, bool preserve = false) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

// The plate every icon stands on.
void plate(cairo_t* cr, Rgb light, Rgb dark) {
    // The plate measures 176 x 176 with 10 units left below it for the shadow. The shadow layers
    // move down as they widen: the largest starts at y = 12.6, below the plate's top at 6, so none
    // shows above. Six layers of 0.05 add up to about 0.26.
    const double x = 8, y = 6, w = DESIGN - 16, h = DESIGN - 16, r = 40;
    for (int i = 6; i >= 1; --i) {
        cairo_new_path(cr);
        CardPainter::roundedRect(cr, x - i * 0.6, y + 3 + i * 0.6, w + i * 1.2, h + i * 0.6, r + i * 0.6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, x, y, w, h, r);
    linearFill(cr, y, y + h, light, dark);

    cairo_new_path(cr);
    // The gloss fades to nothing at its lower edge, so no line shows across the plate.
    CardPainter::roundedRect(cr, x + 6, y + 5, w - 12, h * 0.45, r - 8);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 5, 0, y + 5 + h * 0.45);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    cairo_new_path(cr);
    CardPainter::roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A card-like tile centred on (cx, cy), turned by `degrees`, with a soft shadow.
void tile(cairo_t* cr, double cx, double cy, double w, double h, double r, double degrees, Rgb top,
          Rgb bottom, Rgb edge) {
    // Moving the origin to the centre before rotating makes the tile turn about itself. The shadow
    // is drawn in the turned system too, so its offset of (2, 5) follows the tile. Restoring
    // leaves the caller's matrix untouched.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180.0);
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, -w / 2 + 2, -h / 2 + 5, w, h, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, -w / 2, -h / 2, w, h, r);
    linearFill(cr, -h / 2, h / 2, top, bottom, true);
    setSource(cr, edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The gradient starts from a small circle up and to the left of the centre, which makes the disc
// look domed. For r = 22 the highlight sits 7.7 left and 8.8 up, well inside the rim.
void disc(cairo_t* cr, double cx, double cy, double r, bool white) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + 1.5, cy + 3, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    if (white) {
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.82, 0.84);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.38, 0.40, 0.44);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.05, 0.07);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Built on the first call and kept for the whole run, so references and pointers into it stay
// valid. `name` selects the branch in paintMark and becomes part of the file names, `title` is the
// banner's text, and the two colours are the light and dark ends of the gradients.
const std::vector<MyAdPainter::App>& MyAdPainter::apps() {
    static const std::vector<App> list = {
        {"hanafuda", "Hanafuda Koi-Koi", 0xE4474A, 0x8E1622},
        {"solitaire", "Solitaire Classic", 0x4D8FEA, 0x1C4597},
        {"mahjong", "Mahjong Duel", 0x3BB08F, 0x136650},
        {"sudoku", "Daily Sudoku", 0xFFAE52, 0xE0621A},
        {"shogi", "Shogi Dojo", 0x8468CF, 0x3A2478},
        {"reversi", "Reversi Master", 0x56616F, 0x1F252E},
    };
    return list;
}

// Coordinates are those of the design square, so the caller must have set the scale and drawn the
// plate first. A name that matches no branch draws nothing.
void MyAdPainter::paintMark(cairo_t* cr, const std::string& name) const {
    const Rgb cream = rgbHex(0xFBF3DF), creamShade = rgbHex(0xE9DCBC), ink = rgbHex(0x1E1E24);
    if (name == "hanafuda") {
        // Two picture cards: the back one plain red, the front one with the red sun over black hills.
        tile(cr, 112, 98, 72, 106, 8, 14, rgbHex(0xB81E2C), rgbHex(0x7C0F1A), cream);
        // Turning about (84, 100) and moving back lets the tile, sun and hills use plain plate
        // coordinates and still tilt together.
        cairo_save(cr);
        cairo_translate(cr, 84, 100);
        cairo_rotate(cr, -10 * M_PI / 180.0);
        cairo_translate(cr, -84, -100);
        tile(cr, 84, 100, 74, 108, 8, 0, cream, creamShade, rgbHex(0x8E1622));
        cairo_new_path(cr);
        cairo_arc(cr, 84, 82, 20, 0, 2 * M_PI);
        setSource(cr, rgbHex(0xD7262E));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The hills run from x = 49 to 119, inside the tile's 47 to 121, and closing the path
        // draws their flat base 8 units above its lower edge.
        cairo_move_to(cr, 49, 146);
        cairo_curve_to(cr, 60, 116, 74, 112, 86, 130);
        cairo_curve_to(cr, 96, 116, 110, 114, 119, 146);
        cairo_close_path(cr);
        setSource(cr, ink);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (name == "solitaire") {
        // Three cards fanned from below, the spade in front.
        const struct {
            double angle;
            int suit;
        } fan[] = {{-20, SuitShapes::HEART}, {20, SuitShapes::DIAMOND}, {0, SuitShapes::SPADE}};
        // Painting order decides the overlap, so the spade comes last. All three turn about (96,
        // 156), with the tile's centre 58 above it; the upright card spans y from 50 to 146.
        for (const auto& card : fan) {
            cairo_save(cr);
            cairo_translate(cr, 96, 156);
            cairo_rotate(cr, card.angle * M_PI / 180.0);
            tile(cr, 0, -58, 66, 96, 8, 0, rgbHex(0xFFFFFF), rgbHex(0xE4E8EE), rgbHex(0x9AA4B2));
            if (card.suit == SuitShapes::SPADE) {
                SuitShapes::fill(cr, card.suit, 0, -58, 44);
            } else {
                // The side cards show their pip in the outer corner, clear of the front card.
                SuitShapes::fill(cr, card.suit, card.angle < 0 ? -17 : 17, -86, 22);
            }
            cairo_restore(cr);
        }
    } else if (name == "mahjong") {
        // An ivory tile on its green back, with the red 中.
        cairo_new_path(cr);
        // The back reaches x = 146 and y = 166 while the tile ends at 141 and 158, so a green edge
        // shows at the right and below.
        CardPainter::roundedRect(cr, 54, 48, 92, 118, 12);
        setSource(cr, rgbHex(0x0E5A44));
        cairo_fill(cr);
        tile(cr, 96, 100, 90, 116, 12, 0, cream, creamShade, rgbHex(0xB9A67A));
        cairo_new_path(cr);
        // Cairo reads the text as UTF-8, so this source must be stored that way, and the font
        // needs the glyph.
        mFont.appendCentred(cr, "中", 96, 100, 62, 70);
        setSource(cr, rgbHex(0xD0202A));
        cairo_fill(cr);
    } else if (name == "sudoku") {
        // A white board of 3 x 3 cells, one lit, with a few digits.
        const double x = 40, y = 38, s = 112, cell = s / 3;
        cairo_new_path(cr);
        CardPainter::roundedRect(cr, x + 2, y + 5, s, s, 12);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        cairo_new_path(cr);
        CardPainter::roundedRect(cr, x, y, s, s, 12);
        setSource(cr, rgbHex(0xFFFFFF));
        cairo_fill(cr);
        cairo_rectangle(cr, x + cell, y + cell, cell, cell);
        setSource(cr, rgbHex(0xFFE2B8));
        cairo_fill(cr);
        setSource(cr, rgbHex(0x2B3A55));
        cairo_set_line_width(cr, 3);
        // All four lines are gathered in one path and stroked once, each stopping 6 units short of
        // the board's edge.
        for (int i = 1; i < 3; ++i) {
            cairo_move_to(cr, x + i * cell, y + 6);
            cairo_line_to(cr, x + i * cell, y + s - 6);
            cairo_move_to(cr, x + 6, y + i * cell);
            cairo_line_to(cr, x + s - 6, y + i * cell);
        }
        cairo_stroke(cr);
        const struct {
            int col, row;
            const char* digit;
        } digits[] = {{0, 0, "5"}, {2, 0, "3"}, {1, 1, "7"}, {0, 2, "9"}, {2, 2, "1"}};
        for (const auto& d : digits) {
            cairo_new_path(cr);
            // Adding 0.5 aims at the middle of the cell: column 2, row 0 lands at about (133.3,
            // 56.7).
            mFont.appendCentred(cr, d.digit, x + (d.col + 0.5) * cell, y + (d.row + 0.5) * cell, 22, cell);
            setSource(cr, d.col == 1 ? rgbHex(0xE0621A) : rgbHex(0x2B3A55));
            cairo_fill(cr);
        }
    } else if (name == "shogi") {
        // A wooden piece with 王.
        const double pts[][2] = {{96, 34}, {140, 58}, {150, 160}, {42, 160}, {52, 58}};
        // Rebuilds the five-cornered outline at an offset, once for the shadow and once for the
        // piece, so both keep the same shape.
        auto outline = [&](double dx, double dy) {
            cairo_new_path(cr);
            cairo_move_to(cr, pts[0][0] + dx, pts[0][1] + dy);
            for (int i = 1; i < 5; ++i)
                cairo_line_to(cr, pts[i][0] + dx, pts[i][1] + dy);
            cairo_close_path(cr);
        };
        outline(2, 5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        outline(0, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        linearFill(cr, 34, 160, rgbHex(0xF6DCA6), rgbHex(0xD6A656), true);
        setSource(cr, rgbHex(0x7A4E1E));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        mFont.appendCentred(cr, "王", 96, 108, 54, 70);
        setSource(cr, ink);
        cairo_fill(cr);
    } else if (name == "reversi") {
        // A green board with the four starting discs.
        const double x = 40, y = 38, s = 112;
        cairo_new_path(cr);
        CardPainter::roundedRect(cr, x, y, s, s, 14);
        linearFill(cr, y, y + s, rgbHex(0x35A55E), rgbHex(0x1C7441));
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x + s / 2, y + 8);
        cairo_line_to(cr, x + s / 2, y + s - 8);
        cairo_move_to(cr, x + 8, y + s / 2);
        cairo_line_to(cr, x + s - 8, y + s / 2);
        cairo_stroke(cr);
        // Discs sit at the quarter points, 28 units from the grid lines, so a radius of 22 leaves
        // 6 free. Equal colours lie on a diagonal.
        const double q = s / 4, r = 22;
        disc(cr, x + q, y + q, r, true);
        disc(cr, x + 3 * q, y + q, r, false);
        disc(cr, x + q, y + 3 * q, r, false);
        disc(cr, x + 3 * q, y + 3 * q, r, true);
    }
}

SurfacePtr MyAdPainter::icon(const std::string& name) const {
    const App* app = find(name);
    if (!app) return nullptr;
    SurfacePtr s = makeImage(ICON_SIZE, ICON_SIZE);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    // DESIGN is a double, so this division keeps its fraction. The scale must be set before the
    // plate is drawn.
    cairo_scale(cr, ICON_SIZE / DESIGN, ICON_SIZE / DESIGN);
    plate(cr, rgbHex(app->light), rgbHex(app->dark));
    paintMark(cr, name);
    return s;
}

SurfacePtr MyAdPainter::banner(const std::string& name) const {
    const App* app = find(name);
    if (!app) return nullptr;
    SurfacePtr s = makeImage(BANNER_WIDTH, BANNER_HEIGHT);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    const Rgb light = rgbHex(app->light), dark = rgbHex(app->dark);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, BANNER_WIDTH, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 1, light.r, light.g, light.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);

    // The name was found above, so the icon exists. It is scaled to 88 pixels whatever ICON_SIZE
    // is and covers x from 10 to 98.
    SurfacePtr mark = icon(name);
    const double k = 88.0 / ICON_SIZE;
    cairo_save(cr);
    cairo_translate(cr, 10, 6);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, mark.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // The title with a soft drop shadow.
    const double cx = 110 + (BANNER_WIDTH - 120) / 2.0, cy = BANNER_HEIGHT / 2.0;
    // The first pass lays the shadow, 2 right and 3 down; the second puts the white text over it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        mFont.appendCentred(cr, app->title, cx + (pass ? 0 : 2), cy + (pass ? 0 : 3), 34, BANNER_WIDTH - 140);
        if (pass) {
            cairo_set_source_rgb(cr, 1, 1, 1);
        } else {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        }
        cairo_fill(cr);
    }
    return s;
}

bool MyAdPainter::writeAll(const std::string& outDir, std::string* why) const {
    const std::filesystem::path base = std::filesystem::path(outDir) / "images" / "myad";
    for (const char* folder : {"icon", "banner"}) {
        std::error_code ec;
        // A folder that already exists is no error, so the call can be repeated over earlier
        // output.
        std::filesystem::create_directories(base / folder, ec);
        if (ec) {
            if (why) *why = "cannot make " + (base / folder).string() + ": " + ec.message();
            return false;
        }
    }
    for (const App& app : apps()) {
        // Both pictures are painted before either is written, and they are released at the end of
        // each round. The names come from the table itself, so neither is null.
        const std::pair<std::filesystem::path, SurfacePtr> files[] = {
            {base / "icon" / ("app_" + app.name + ".png"), icon(app.name)},
            {base / "banner" / ("banner_" + app.name + ".png"), banner(app.name)},
        };
        for (const auto& [path, picture] : files) {
            // The first failure ends the run, and files written before it stay on disk.
            if (cairo_surface_write_to_png(picture.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
                if (why) *why = "cannot write " + path.string();
                return false;
            }
        }
    }
    return true;
}

}  // namespace talvane
