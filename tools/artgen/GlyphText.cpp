// FreeType loads the face; Cairo turns glyphs into paths so they fill like any other shape.
#include "GlyphText.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace talvane {

GlyphText::GlyphText(const std::string& fontPath) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        mError = "FreeType could not start";
        return;
    }
    mLibrary = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face) != 0) {
        mError = "cannot read the font " + fontPath;
        return;
    }
    mFtFace = face;
    mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(mFace) != CAIRO_STATUS_SUCCESS) {
        mError = "Cairo refused the font " + fontPath;
        cairo_font_face_destroy(mFace);
        mFace = nullptr;
    }
}

GlyphText::~GlyphText() {
    if (mFace) cairo_font_face_destroy(mFace);
    // Cairo caches scaled fonts that still point at the FreeType face; drop them before the face goes.
    cairo_debug_reset_static_data();
    if (mFtFace) FT_Done_Face(static_cast<FT_Face>(mFtFace));
    if (mLibrary) FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

double GlyphText::fontSizeFor(cairo_t* cr, double height) const {
    cairo_set_font_face(cr, mFace);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "0", &ext);
    const double digitHeight = ext.height > 0 ? ext.height : 70;
    return 100 * height / digitHeight;
}

double GlyphText::inkWidth(cairo_t* cr, const std::string& text, double height) const {
    if (!mFace) return 0;
    cairo_save(cr);
    cairo_set_font_size(cr, fontSizeFor(cr, height));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

void GlyphText::appendCentred(cairo_t* cr, const std::string& text, double cx, double cy, double height,
                              double maxWidth, double rotation) const {
    if (!mFace) return;
    cairo_save(cr);
    cairo_set_font_size(cr, fontSizeFor(cr, height));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double squeeze = ext.width > maxWidth && ext.width > 0 ? maxWidth / ext.width : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, squeeze, 1.0);
    // The baseline sits half a digit height below the centre, so every text of one height shares a line.
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2, height / 2);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace talvane
