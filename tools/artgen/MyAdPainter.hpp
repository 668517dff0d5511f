// Draws the pictures of the maker's other apps that the game promotes: for each app an icon (a rounded
// square with the app's own mark) under images/myad/icon/app_<name>.png and a banner (the icon and the
// app's title on its colour) under images/myad/banner/banner_<name>.png.
#pragma once

#include <string>
#include <vector>

#include "CairoPtr.hpp"
#include "GlyphText.hpp"

namespace talvane {

class MyAdPainter {
  public:
    static constexpr int ICON_SIZE = 192;
    static constexpr int BANNER_WIDTH = 640;
    static constexpr int BANNER_HEIGHT = 100;

    // The promoted apps, in the order the game lists them; `name` is the word in the file names.
    struct App {
        std::string name;
        std::string title;     // shown on the banner
        unsigned light, dark;  // the icon's gradient, top to bottom
    };
    static const std::vector<App>& apps();

    // `font` is borrowed and must outlive the painter.
    explicit MyAdPainter(const GlyphText& font) : mFont(font) {}

    // ICON_SIZE pixels square; null for a name that is not in apps().
    SurfacePtr icon(const std::string& name) const;
    SurfacePtr banner(const std::string& name) const;

    // Writes every icon and banner under `outDir`/images/myad/. False, with the reason, when a folder or
    // file cannot be written.
    bool writeAll(const std::string& outDir, std::string* why) const;

  private:
    // The app's mark over the plate, in the 192-pixel design square.
    void paintMark(cairo_t* cr, const std::string& name) const;

    const GlyphText& mFont;
};

}  // namespace talvane
