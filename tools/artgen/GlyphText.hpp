// Text drawn as filled outlines from one TrueType file, measured by its ink so indices line up exactly.
#pragma once

#include <cairo.h>

#include <string>

namespace talvane {

class GlyphText {
  public:
    // Loads the font file; `ok()` tells whether it could be read and `error()` why not.
    explicit GlyphText(const std::string& fontPath);
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    bool ok() const { return mFace != nullptr; }
    const std::string& error() const { return mError; }

    // Appends `text` to the current path with its ink centred on (cx, cy). `height` is the ink height of a
    // digit in pixels (every text of one height shares a size); the text is condensed horizontally when its
    // ink would be wider than `maxWidth`. `rotation` turns it about its centre, in radians.
    void appendCentred(cairo_t* cr, const std::string& text, double cx, double cy, double height,
                       double maxWidth, double rotation = 0) const;

    // Ink width that `text` takes at `height` before any condensing.
    double inkWidth(cairo_t* cr, const std::string& text, double height) const;

  private:
    double fontSizeFor(cairo_t* cr, double height) const;

    void* mLibrary = nullptr;  // FT_Library
    void* mFtFace = nullptr;   // FT_Face
    cairo_font_face_t* mFace = nullptr;
    std::string mError;
};

}  // namespace talvane
