// talvane-artgen: draws the card, grid-card and menu atlases and the app icon at build time, or composes a
// contact sheet of what was drawn.
//   talvane-artgen --out DIR --font FONT.ttf
//   talvane-artgen --contact-sheet OUT.png --from DIR --font FONT.ttf
//   talvane-artgen --icons THEME_DIR --icon-name NAME --font FONT.ttf   (the app icon at 16 to 512 pixels)
#include <cstdio>
#include <cstring>
#include <string>

#include "ArtGenerator.hpp"
#include "ContactSheet.hpp"

int main(int argc, char** argv) {
    std::string out, font, sheet, from, icons, iconName;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--out") {
            out = argv[i + 1];
        } else if (key == "--font") {
            font = argv[i + 1];
        } else if (key == "--contact-sheet") {
            sheet = argv[i + 1];
        } else if (key == "--from") {
            from = argv[i + 1];
        } else if (key == "--icons") {
            icons = argv[i + 1];
        } else if (key == "--icon-name") {
            iconName = argv[i + 1];
        }
    }
    std::string why;
    if (!icons.empty() && !iconName.empty() && !font.empty()) {
        if (!talvane::ArtGenerator(font).writeIcons(icons, iconName, {16, 24, 32, 48, 64, 128, 256, 512},
                                                    &why)) {
            std::fprintf(stderr, "talvane-artgen: %s\n", why.c_str());
            return 1;
        }
        return 0;
    }
    if (!sheet.empty() && !from.empty() && !font.empty()) {
        if (!talvane::ContactSheet(font).compose(from, sheet, &why)) {
            std::fprintf(stderr, "talvane-artgen: %s\n", why.c_str());
            return 1;
        }
        return 0;
    }
    if (out.empty() || font.empty()) {
        std::fprintf(stderr,
                     "usage: talvane-artgen --out DIR --font FONT.ttf\n"
                     "       talvane-artgen --contact-sheet OUT.png --from DIR --font FONT.ttf\n"
                     "       talvane-artgen --icons THEME_DIR --icon-name NAME --font FONT.ttf\n");
        return 2;
    }
    if (!talvane::ArtGenerator(font).generate(out, &why)) {
        std::fprintf(stderr, "talvane-artgen: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
