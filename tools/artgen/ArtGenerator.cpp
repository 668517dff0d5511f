// Texture names follow the table's lookups: "S01MC" faces, "S01GRAYMC" gray faces, "s01s" grid cards,
// "J01MC" for both Jokers, "B02MC" and "b02s" for the backs.
#include "ArtGenerator.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AtlasBuilder.hpp"
#include "CardPainter.hpp"
#include "GlyphText.hpp"
#include "GrayFilter.hpp"
#include "MenuPainter.hpp"
#include "MyAdPainter.hpp"
#include "SmallCardPainter.hpp"
#include "SuitShapes.hpp"
#include "ThemePainter.hpp"

namespace talvane {

namespace {

// Suit 1 with number 7 gives "C07". generate() adds the suffixes that tell large, gray and small
// pictures apart, so this base must stay unique per card or AtlasBuilder::write refuses the atlas.
std::string cardName(int suit, int number) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02d", ArtGenerator::suitLetter(suit), number);
    return buf;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold.
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

char ArtGenerator::suitLetter(int suit) {
    // The mask keeps the index inside the four letters for any int: suit 5 reads as 1 and gives
    // 'C'.
    return "SCHD"[suit & 3];
}

// Each atlas is filled in memory first and written afterwards. The first failure ends the run, and
// files written before it stay on disk, so a false result can leave a partial set behind.
bool ArtGenerator::generate(const std::string& outDir, std::string* why) const {
    std::error_code ec;
    // With an error code passed in, the check does not throw. A missing folder also counts as not
    // a folder: `outDir` has to exist beforehand.
    if (!std::filesystem::is_directory(outDir, ec)) {
        if (why) *why = "cannot write into " + outDir + ": not a folder";
        return false;
    }
    GlyphText font(mFontPath);
    if (!font.ok()) {
        if (why) *why = font.error();
        return false;
    }
    const CardPainter large(font);
    const SmallCardPainter small(font);
    // Room for thirteen cards with their padding, so a suit added in one go fills one row and the
    // next suit starts a new one. AtlasBuilder caps the width at MAX_SIDE.
    const int rowOfLarge = 13 * (CardPainter::WIDTH + AtlasBuilder::PADDING);
    const int rowOfSmall = 13 * (SmallCardPainter::WIDTH + AtlasBuilder::PADDING);

    AtlasBuilder cards("cards", rowOfLarge);
    AtlasBuilder gray("cards_gray2x", rowOfLarge);
    AtlasBuilder grid("cards_small", rowOfSmall);
    for (int suit = 0; suit < 4; ++suit) {
        for (int number = 1; number <= 13; ++number) {
            const std::string name = cardName(suit, number);
            SurfacePtr face = large.face(suit, number);
            // The gray copy has to be made before the face is moved into `cards`, because the move
            // leaves `face` null.
            gray.add(name + "GRAYMC", GrayFilter::apply(face.get()));
            cards.add(name + "MC", std::move(face));
            grid.add(lower(name) + "s", small.face(suit, number));
        }
    }
    SurfacePtr joker = large.joker();
    gray.add("J01GRAYMC", GrayFilter::apply(joker.get()));
    cards.add("J01MC", std::move(joker));
    cards.add("B02MC", large.back());
    grid.add("b02s", small.back());

    // The four-colour deck: only clubs (green) and diamonds (blue) differ, named with "_4c" after the
    // usual frame names.
    AtlasBuilder cards4c("cards_4c", rowOfLarge);
    AtlasBuilder grid4c("cards_small_4c", rowOfSmall);
    {
        // Lives only to the end of the inner block, around these faces; the menu and icon pictures
        // are painted after it is gone. The same painters serve both decks because they ask
        // SuitShapes for the colour at each call.
        const SuitShapes::FourColour fourColour;
        for (int suit : {SuitShapes::CLUB, SuitShapes::DIAMOND}) {
            for (int number = 1; number <= 13; ++number) {
                const std::string name = cardName(suit, number);
                SurfacePtr face = large.face(suit, number);
                // Unlike the usual deck, gray and coloured faces share one atlas here, so their
                // names must differ within it: "C01GRAYMC_4c" and "C01MC_4c".
                cards4c.add(name + "GRAYMC_4c", GrayFilter::apply(face.get()));
                cards4c.add(name + "MC_4c", std::move(face));
                grid4c.add(lower(name) + "s_4c", small.face(suit, number));
            }
        }
    }

    const MenuPainter menu(font);
    AtlasBuilder menuAtlas("menu2x", 2048);
    for (auto& [name, image] : menu.paintAll())
        menuAtlas.add(name, std::move(image));

    // Pointers avoid copying the builders, whose frames own their images and cannot be copied.
    for (const AtlasBuilder* atlas : {&cards, &gray, &grid, &cards4c, &grid4c, &menuAtlas}) {
        if (!atlas->write(outDir, why)) return false;
    }

    // The control kit's skins live in their own folder, which the theme asset store loads whole.
    AtlasBuilder themeAtlas("theme", 512);
    for (auto& [name, image] : ThemePainter().paintAll())
        themeAtlas.add(name, std::move(image));
    const std::string themeDir = outDir + "/theme";
    // An existing folder is no error. If the folder cannot be made, the write below fails on its
    // first file and gives the reason.
    std::filesystem::create_directories(themeDir, ec);
    if (!themeAtlas.write(themeDir, why)) return false;
    SurfacePtr icon = menu.appIcon(large, 256);
    const std::string iconPath = outDir + "/icon.png";
    if (cairo_surface_write_to_png(icon.get(), iconPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        if (why) *why = "cannot write " + iconPath;
        return false;
    }
    if (!MyAdPainter(font).writeAll(outDir, why)) return false;
    return true;
}

// Size 48 goes to "48x48/apps" under `themeDir`, with missing folders created on the way. Icons
// already written stay when a later size fails.
bool ArtGenerator::writeIcons(const std::string& themeDir, const std::string& name,
                              const std::vector<int>& sizes, std::string* why) const {
    GlyphText font(mFontPath);
    if (!font.ok()) {
        if (why) *why = font.error();
        return false;
    }
    const CardPainter large(font);
    const MenuPainter menu(font);
    for (int size : sizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(themeDir) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / (name + ".png")).string();
        SurfacePtr icon = menu.appIcon(large, size);
        // A failure to create the folder is held in `ec` until here, so both kinds of failure give
        // the same message with the full path.
        if (ec || cairo_surface_write_to_png(icon.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            if (why) *why = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace talvane
