// Felt, plates and badges drawn from gradients and outlines; a soft shadow is faked by stacked translucent
// rings.
#include "MenuPainter.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "CardPainter.hpp"
#include "SuitShapes.hpp"

namespace talvane {

namespace {

// Deterministic per-pixel noise in -1..1, so the felt grain is the same on every build.
double grain(uint32_t x, uint32_t y) {
    // Unsigned arithmetic wraps around by definition, so large coordinates are fine. The low 16
    // bits are mapped to the range: 0 gives -1 and 65535 gives 1. Pixel (0, 0) hashes to 0 and so
    // gets -1.
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 32767.5 - 1.0;
}

// Adds the same offset to all three colour channels of a pixel, so the grain changes brightness
// and hardly the hue. Channels are clamped to 0..255 and not to alpha, which suits only opaque
// pictures, as premultiplied colour may not exceed alpha. With amount 3, pixel (0, 0) gets -3, and
// a channel of 2 becomes -1 and is clamped to 0.
void addGrain(cairo_surface_t* s, double amount) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            const double d = grain(x, y) * amount;
            uint32_t out = p & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const long c = std::lround(((p >> shift) & 0xFF) + d);
                out |= static_cast<uint32_t>(c < 0 ? 0 : c > 255 ? 255 : c) << shift;
            }
            std::memcpy(data + y * stride + x * 4, &out, 4);
        }
    }
    // Cairo has to be told that the pixels changed behind its back, just as the flush above was
    // needed before reading them.
    cairo_surface_mark_dirty(s);
}

// A soft shadow below a rounded shape: rings growing outwards, each faint.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    // Each step fills a whole rounded rectangle, so the layers add up towards the middle and thin
    // out at the rim. Eight layers of alpha / 8 end slightly below alpha: 0.35 gives about 0.30
    // under the shape. The radius grows with g to keep the corners concentric. Callers shift the
    // rectangle themselves to make the shadow fall downwards.
    const int steps = 8;
    for (int i = steps; i >= 1; --i) {
        const double g = spread * i / steps;
        cairo_new_path(cr);
        CardPainter::roundedRect(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

}  // namespace

SurfacePtr MenuPainter::background() const {
    SurfacePtr s = makeImage(BG_WIDTH, BG_HEIGHT);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    // Both gradients share this centre, a little above the middle, at (320, 403.2). The felt's
    // last stop lies 720 pixels out, beyond the farthest corner at about 642, so the darkest green
    // is never quite reached.
    const double cx = BG_WIDTH / 2.0, cy = BG_HEIGHT * 0.42;
    cairo_pattern_t* felt = cairo_pattern_create_radial(cx, cy, 40, cx, cy, BG_HEIGHT * 0.75);
    cairo_pattern_add_color_stop_rgb(felt, 0, 0x2F / 255.0, 0x8C / 255.0, 0x57 / 255.0);
    cairo_pattern_add_color_stop_rgb(felt, 0.55, 0x1E / 255.0, 0x6E / 255.0, 0x42 / 255.0);
    cairo_pattern_add_color_stop_rgb(felt, 1, 0x0C / 255.0, 0x3B / 255.0, 0x22 / 255.0);
    cairo_set_source(cr, felt);
    cairo_paint(cr);
    cairo_pattern_destroy(felt);

    // Vignette: the corners fall off towards black.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(cx, cy, BG_WIDTH * 0.45, cx, cy, BG_HEIGHT * 0.72);
    // Inside the inner circle, 288 pixels in radius, the first stop applies and the felt stays
    // clear. The bottom corners, about 642 pixels out, get roughly 0.4 of black.
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    // The context goes before the pixels are edited directly. Grain comes last so that the
    // vignette does not dim it.
    ctx.reset();
    addGrain(s.get(), 3.0);
    return s;
}

SurfacePtr MenuPainter::actionButton() const {
    const int w = 280, h = 96;
    SurfacePtr s = makeImage(w, h);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    // The plate is 264 x 78 and leaves more room below than above for the shadow. That one is
    // moved down by 5 and spreads by 5, so it ends at 6 + 5 + 78 + 5 = 94, inside the 96 rows.
    const double x = 8, y = 6, pw = w - 16, ph = h - 18, r = 22;
    softShadow(cr, x, y + 5, pw, ph, r, 5, 0.35);

    cairo_new_path(cr);
    CardPainter::roundedRect(cr, x, y, pw, ph, r);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, y, 0, y + ph);
    cairo_pattern_add_color_stop_rgb(plate, 0, 0x4A / 255.0, 0x8E / 255.0, 0xEA / 255.0);
    cairo_pattern_add_color_stop_rgb(plate, 0.5, 0x24 / 255.0, 0x62 / 255.0, 0xC8 / 255.0);
    cairo_pattern_add_color_stop_rgb(plate, 1, 0x17 / 255.0, 0x45 / 255.0, 0x9A / 255.0);
    cairo_set_source(cr, plate);
    // The path is kept so that the outline follows exactly the same edge; the stroke then uses it
    // up.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    setSource(cr, rgbHex(0x0F2F6E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // Gloss over the upper half and a fine lit rim.
    cairo_new_path(cr);
    // The gradient below spans the same height as this shape, so the gloss reaches its faintest
    // value right at the lower edge.
    CardPainter::roundedRect(cr, x + 5, y + 4, pw - 10, ph * 0.46, r - 6);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 4, 0, y + 4 + ph * 0.46);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.06);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_new_path(cr);
    // Inset by 2.5, the 1.5 wide line covers 1.75 to 3.25 pixels inside the edge, just clear of
    // the dark outline, which reaches 1.5 inwards.
    CardPainter::roundedRect(cr, x + 2.5, y + 2.5, pw - 5, ph - 5, r - 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return s;
}

SurfacePtr MenuPainter::helpIcon() const {
    const int size = 80;
    SurfacePtr s = makeImage(size, size);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    // The white ring is 4 wide on radius 35, so it reaches 37 from the centre; the shadow disc,
    // lowered by 1.5, ends at 77.5 of the 80 rows.
    const double c = size / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 1.5, 36, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 35, 0, 2 * M_PI);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, c - 35, 0, c + 35);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0x5C / 255.0, 0xAE / 255.0, 0xFA / 255.0);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0x1F / 255.0, 0x68 / 255.0, 0xC9 / 255.0);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    mFont.appendCentred(cr, "?", c, c, 36, 40);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return s;
}

SurfacePtr MenuPainter::shareBadge(unsigned colour, const std::string& letter) const {
    const int size = 128;
    SurfacePtr s = makeImage(size, size);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    const double c = size / 2.0, r = 58;
    const Rgb base = rgbHex(colour);
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 2.5, r + 1, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, c - r, 0, c + r);
    // The added 0.08 lifts channels near zero, which a factor alone would leave dark, and the cap
    // holds bright ones at full scale. For 0x06C755 red goes from 0.02 to 0.11 and green from 0.78
    // to 0.98.
    cairo_pattern_add_color_stop_rgb(fill, 0, std::min(1.0, base.r * 1.15 + 0.08),
                                     std::min(1.0, base.g * 1.15 + 0.08),
                                     std::min(1.0, base.b * 1.15 + 0.08));
    cairo_pattern_add_color_stop_rgb(fill, 1, base.r * 0.82, base.g * 0.82, base.b * 0.82);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    mFont.appendCentred(cr, letter, c, c, 54, 70);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return s;
}

SurfacePtr MenuPainter::iconSlot() const {
    const int size = 112;
    SurfacePtr s = makeImage(size, size);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    cairo_new_path(cr);
    // The inset of 3 keeps the whole outline, half of which lies outside the path, within the
    // image.
    CardPainter::roundedRect(cr, 3, 3, size - 6, size - 6, 22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s;
}

std::vector<std::pair<std::string, SurfacePtr>> MenuPainter::paintAll() const {
    // Each call paints new surfaces and moves them into the list, so the caller owns them. If the
    // font did not load, appendCentred adds nothing and the badges come out without their marks.
    std::vector<std::pair<std::string, SurfacePtr>> frames;
    frames.emplace_back("BgMC", background());
    frames.emplace_back("DiscardButtonMC", actionButton());
    frames.emplace_back("AppIconSlotMC", iconSlot());
    frames.emplace_back("twitter_button", shareBadge(0x1DA1F2, "t"));
    frames.emplace_back("facebook_button", shareBadge(0x1877F2, "f"));
    frames.emplace_back("line_button", shareBadge(0x06C755, "L"));
    frames.emplace_back("question", helpIcon());
    return frames;
}

SurfacePtr MenuPainter::appIcon(const CardPainter& cards, int size) const {
    SurfacePtr s = makeImage(size, size);
    ContextPtr ctx = makeContext(s.get());
    cairo_t* cr = ctx.get();
    // Everything below is laid out in a 256-unit square; a size of 512 gives k = 2.
    const double k = size / 256.0;
    cairo_scale(cr, k, k);
    cairo_new_path(cr);
    CardPainter::roundedRect(cr, 8, 8, 240, 240, 48);
    cairo_pattern_t* felt = cairo_pattern_create_radial(128, 110, 20, 128, 128, 180);
    cairo_pattern_add_color_stop_rgb(felt, 0, 0x33 / 255.0, 0x96 / 255.0, 0x5D / 255.0);
    cairo_pattern_add_color_stop_rgb(felt, 1, 0x0E / 255.0, 0x46 / 255.0, 0x28 / 255.0);
    cairo_set_source(cr, felt);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(felt);
    setSource(cr, rgbHex(0xD9A12B));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    // Two sevens fanned from a point below the centre.
    struct Fan {
        int suit;
        double angle;
    };
    // Angles are in radians, and positive ones turn clockwise because y points down. The heart is
    // drawn second and overlaps the spade.
    const Fan fan[] = {{SuitShapes::SPADE, -0.26}, {SuitShapes::HEART, 0.2}};
    const double cardScale = 0.62;
    for (const Fan& f : fan) {
        cairo_save(cr);
        cairo_translate(cr, 128, 226);
        cairo_rotate(cr, f.angle);
        // The card's bottom centre ends up 14 units above the pivot, so both cards swing about one
        // point. At 0.62 a card is 111.6 x 167.4 units; unturned it would span y from 44.6 to 212.
        cairo_translate(cr, -CardPainter::WIDTH * cardScale / 2, -CardPainter::HEIGHT * cardScale - 14);
        cairo_scale(cr, cardScale, cardScale);
        // From here on units are card pixels, so the shadow shrinks and turns with the card. It
        // must be painted before the face, which covers all but its rim.
        softShadow(cr, 4, 8, CardPainter::WIDTH - 8, CardPainter::HEIGHT - 8, 14, 10, 0.45);
        cards.paintFace(cr, f.suit, 7);
        cairo_restore(cr);
    }
    return s;
}

}  // namespace talvane
