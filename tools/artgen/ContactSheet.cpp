// Sections top to bottom: large faces and backs, gray faces, grid cards, menu atlas with the icon beside it.
#include "ContactSheet.hpp"

#include <algorithm>
#include <vector>

#include "CairoPtr.hpp"
#include "GlyphText.hpp"

namespace talvane {

// Stacks five PNG atlases into one picture, each under its own title, and writes it out. The font
// and all pictures are loaded before anything is drawn, so a missing input ends the call with a
// reason and no output. A first pass over the sections measures the sheet and a second one draws
// them.
bool ContactSheet::compose(const std::string& assetDir, const std::string& outPng, std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    GlyphText font(mFontPath);
    if (!font.ok()) return fail(font.error());

    struct Section {
        std::string title;
        SurfacePtr image;
    };
    std::vector<Section> sections;
    for (const char* name : {"cards", "cards_gray2x", "cards_small", "menu2x", "icon"}) {
        const std::string path = assetDir + "/" + name + ".png";
        SurfacePtr img(cairo_image_surface_create_from_png(path.c_str()));
        if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) return fail("cannot read " + path);
        sections.push_back({name, std::move(img)});
    }

    // Height starts with one margin and gains title, picture and margin per section: pictures 100
    // and 200 high give 40 + 200 + 300 = 540. The drawing loop must advance y by the same amounts.
    const int margin = 40, titleHeight = 60;
    int width = 0, height = margin;
    for (const Section& s : sections) {
        width = std::max(width, cairo_image_surface_get_width(s.image.get()));
        height += titleHeight + cairo_image_surface_get_height(s.image.get()) + margin;
    }
    width += 2 * margin;

    SurfacePtr sheet = makeImage(width, height);
    ContextPtr ctx = makeContext(sheet.get());
    cairo_t* cr = ctx.get();
    setSource(cr, rgbHex(0x1E6E42));
    cairo_paint(cr);
    int y = margin;
    for (const Section& s : sections) {
        cairo_new_path(cr);
        const double tw = font.inkWidth(cr, s.title, 26);
        // Centring at margin + tw / 2 puts the left edge of the ink on the margin, and tw as the
        // limit avoids condensing.
        font.appendCentred(cr, s.title, margin + tw / 2, y + 22, 26, tw);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        y += titleHeight;
        cairo_set_source_surface(cr, s.image.get(), margin, y);
        cairo_paint(cr);
        y += cairo_image_surface_get_height(s.image.get()) + margin;
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), outPng.c_str()) != CAIRO_STATUS_SUCCESS) {
        return fail("cannot write " + outPng);
    }
    return true;
}

}  // namespace talvane
