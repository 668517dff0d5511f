// The generated atlases: every texture name the table and scenes look up, frame sizes that let the views
// derive one scale from the back, and pictures that read as intended (suit colours, gray faces, corners).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "AtlasReader.hpp"

namespace talvane::test {
namespace {

const char* const kSuits = "SCHD";

std::string cardName(int suit, int number) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02d", kSuits[suit], number);
    return buf;
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Expected {
    const char* atlas;
    std::set<std::string> names;
    bool exact;  // the atlas holds these names and no others
};

std::vector<Expected> expectedAtlases() {
    std::set<std::string> faces, gray, small;
    for (int suit = 0; suit < 4; ++suit) {
        for (int n = 1; n <= 13; ++n) {
            faces.insert(cardName(suit, n) + "MC");
            gray.insert(cardName(suit, n) + "GRAYMC");
            small.insert(lower(cardName(suit, n)) + "s");
        }
    }
    faces.insert({"J01MC", "B02MC"});
    gray.insert("J01GRAYMC");
    small.insert("b02s");
    return {{"cards", faces, true},
            {"cards_gray2x", gray, true},
            {"cards_small", small, true},
            {"menu2x",
             {"BgMC", "DiscardButtonMC", "question", "twitter_button", "facebook_button", "line_button",
              "AppIconSlotMC"},
             false}};
}

double luminance(const Pixel& p) {
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}
double saturation(const Pixel& p) {
    const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return hi == 0 ? 0 : double(hi - lo) / hi;
}

struct Stats {
    double meanLum = 0, sdLum = 0, meanSat = 0;
};

Stats statsOf(const AtlasReader& atlas, const Frame& f) {
    double sum = 0, sum2 = 0, sat = 0;
    int n = 0;
    for (int y = 0; y < f.h; y += 2) {
        for (int x = 0; x < f.w; x += 2) {
            const Pixel p = atlas.at(f, x, y);
            if (p.a < 250) continue;
            const double l = luminance(p);
            sum += l;
            sum2 += l * l;
            sat += saturation(p);
            ++n;
        }
    }
    Stats s;
    s.meanLum = sum / n;
    s.sdLum = std::sqrt(std::max(0.0, sum2 / n - s.meanLum * s.meanLum));
    s.meanSat = sat / n;
    return s;
}

TEST(Atlases, DescribeTheirOwnImageWithFramesInsideAndApart) {
    for (const Expected& e : expectedAtlases()) {
        SCOPED_TRACE(e.atlas);
        AtlasReader atlas(TALVANE_ASSET_DIR, e.atlas);
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        EXPECT_EQ(atlas.imageName(), std::string(e.atlas) + ".png");
        EXPECT_LE(atlas.width(), 4096);
        EXPECT_LE(atlas.height(), 4096);
        std::vector<std::pair<std::string, Frame>> seen;
        for (const auto& [name, f] : atlas.frames()) {
            EXPECT_GT(f.w, 0) << name;
            EXPECT_GT(f.h, 0) << name;
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= atlas.width() && f.y + f.h <= atlas.height())
                << name << " lies outside the image";
            for (const auto& [other, g] : seen) {
                const bool apart =
                    f.x + f.w <= g.x || g.x + g.w <= f.x || f.y + f.h <= g.y || g.y + g.h <= f.y;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
            seen.emplace_back(name, f);
        }
    }
}

TEST(Atlases, HoldEveryTextureNameTheGameLooksUp) {
    for (const Expected& e : expectedAtlases()) {
        SCOPED_TRACE(e.atlas);
        AtlasReader atlas(TALVANE_ASSET_DIR, e.atlas);
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        for (const std::string& name : e.names)
            EXPECT_TRUE(atlas.has(name)) << "missing " << name;
        if (e.exact) {
            for (const auto& [name, f] : atlas.frames())
                EXPECT_TRUE(e.names.count(name)) << "unexpected " << name;
        }
    }
}

// Card views scale the whole card by (display size / back size), so a face of another size would show
// larger or smaller than its back.
TEST(CardArt, EveryFaceHasItsBackSizeAtThreePixelsPerUnit) {
    struct Case {
        const char* atlas;
        const char* back;  // the frame the views take their scale from
        const char* backAtlas;
        int w, h;  // 3 x the display size in units
    };
    for (const Case& c :
         {Case{"cards", "B02MC", "cards", 180, 270}, Case{"cards_gray2x", "B02MC", "cards", 180, 270},
          Case{"cards_small", "b02s", "cards_small", 120, 180}}) {
        SCOPED_TRACE(c.atlas);
        AtlasReader atlas(TALVANE_ASSET_DIR, c.atlas);
        AtlasReader backs(TALVANE_ASSET_DIR, c.backAtlas);
        ASSERT_TRUE(atlas.ok() && backs.ok());
        const Frame back = backs.frame(c.back);
        EXPECT_EQ(back.w, c.w);
        EXPECT_EQ(back.h, c.h);
        for (const auto& [name, f] : atlas.frames()) {
            EXPECT_EQ(f.w, back.w) << name;
            EXPECT_EQ(f.h, back.h) << name;
        }
    }
}

TEST(CardArt, CardsHaveTransparentRoundedCornersAndOpaqueFaces) {
    for (const char* name : {"cards", "cards_gray2x", "cards_small"}) {
        AtlasReader atlas(TALVANE_ASSET_DIR, name);
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        for (const auto& [frameName, f] : atlas.frames()) {
            EXPECT_EQ(atlas.at(f, 0, 0).a, 0) << frameName;
            EXPECT_EQ(atlas.at(f, f.w - 1, f.h - 1).a, 0) << frameName;
            EXPECT_EQ(atlas.at(f, f.w / 2, 1).a, 255) << frameName << " has no edge at the top";
            EXPECT_EQ(atlas.at(f, f.w / 2, f.h / 2).a, 255) << frameName;
        }
    }
}

bool isRedInk(const Pixel& p) {
    return p.r > 150 && p.g < 90 && p.b < 110;
}
bool isBlackInk(const Pixel& p) {
    return p.r < 70 && p.g < 70 && p.b < 70;
}

TEST(CardArt, RedAndBlackSuitsShowTheirColourInBothSizes) {
    AtlasReader large(TALVANE_ASSET_DIR, "cards");
    AtlasReader small(TALVANE_ASSET_DIR, "cards_small");
    ASSERT_TRUE(large.ok() && small.ok());
    for (int suit = 0; suit < 4; ++suit) {
        const bool red = suit >= 2;
        SCOPED_TRACE(cardName(suit, 1));
        // The ace's pip covers the card's centre; the grid card's big pip sits in its lower half.
        const Frame ace = large.frame(cardName(suit, 1) + "MC");
        const Pixel centre = large.at(ace, ace.w / 2, ace.h / 2);
        EXPECT_TRUE(red ? isRedInk(centre) : isBlackInk(centre));
        for (int n = 1; n <= 13; ++n) {
            const Frame f = small.frame(lower(cardName(suit, n)) + "s");
            const Pixel pip = small.at(f, f.w / 2, f.h * 3 / 4);
            EXPECT_TRUE(red ? isRedInk(pip) : isBlackInk(pip)) << "number " << n;
        }
    }
}

// A gray face says "not playable" by being clearly darker, while a red card stays visibly red and a black
// one black: the ink keeps its colour, only the white of the card turns gray.
TEST(CardArt, GrayFacesAreDarkerYetKeepTheirSuitColour) {
    AtlasReader faces(TALVANE_ASSET_DIR, "cards");
    AtlasReader gray(TALVANE_ASSET_DIR, "cards_gray2x");
    ASSERT_TRUE(faces.ok() && gray.ok());
    for (const auto& [name, g] : gray.frames()) {
        const std::string face = name.substr(0, 3) + "MC";
        ASSERT_TRUE(faces.has(face)) << name;
        const Stats a = statsOf(faces, faces.frame(face)), b = statsOf(gray, g);
        EXPECT_LT(b.meanLum, 0.75 * a.meanLum) << name << " is not visibly darker";
        // Coloured faces (red suits, the Joker) keep most of their colour.
        if (a.meanSat > 0.05) {
            EXPECT_GE(b.meanSat, 0.6 * a.meanSat) << name << " loses its suit colour";
        }
        EXPECT_GT(b.sdLum, 0.4 * a.sdLum) << name << " loses its ink";
    }
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(cardName(suit, 1));
        const Frame ace = gray.frame(cardName(suit, 1) + "GRAYMC");
        const Pixel centre = gray.at(ace, ace.w / 2, ace.h / 2);
        const Pixel paper = gray.at(ace, ace.w / 8, ace.h / 2);
        if (suit >= 2) {
            // Red ink: red well above green and blue, not the near-black of a maroon.
            EXPECT_GT(centre.r, centre.g + 60);
            EXPECT_GT(centre.r, centre.b + 50);
            EXPECT_GT(centre.r, 110);
        } else {
            EXPECT_LT(std::max({centre.r, centre.g, centre.b}), 80);
        }
        // The paper is gray, not white.
        EXPECT_LT(paper.r, 200);
        EXPECT_GT(paper.r, 120);
    }
}

// The four-colour deck, made at build time: diamonds blue and clubs green in both sizes and on the gray
// faces, where the other two suits keep the shared faces.
TEST(CardArt, TheFourColourDeckPaintsDiamondsBlueAndClubsGreen) {
    AtlasReader large(TALVANE_ASSET_DIR, "cards_4c");
    AtlasReader small(TALVANE_ASSET_DIR, "cards_small_4c");
    ASSERT_TRUE(large.ok() && small.ok());
    auto blue = [](const Pixel& p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 30; };
    auto green = [](const Pixel& p) { return p.g > 100 && p.g > p.r + 50 && p.g > p.b + 20; };
    for (int suit : {1, 3}) {
        SCOPED_TRACE(cardName(suit, 1));
        const auto& want = suit == 3 ? blue : green;
        const Frame ace = large.frame(cardName(suit, 1) + "MC_4c");
        EXPECT_TRUE(want(large.at(ace, ace.w / 2, ace.h / 2)));
        EXPECT_TRUE(large.has(cardName(suit, 1) + "GRAYMC_4c"));
        for (int n = 1; n <= 13; ++n) {
            const Frame f = small.frame(lower(cardName(suit, n)) + "s_4c");
            EXPECT_TRUE(want(small.at(f, f.w / 2, f.h * 3 / 4))) << n;
        }
    }
    EXPECT_FALSE(large.has("S01MC_4c"));
    EXPECT_FALSE(large.has("H01MC_4c"));
}

// Scenes stretch the background to the screen's height and move their items by the same ratio, so the
// background must measure the 320 x 480 design space (at two pixels per unit).
TEST(MenuArt, BackgroundSpansTheDesignSpaceAndBadgesAreSquare) {
    AtlasReader menu(TALVANE_ASSET_DIR, "menu2x");
    ASSERT_TRUE(menu.ok()) << menu.error();
    const Frame bg = menu.frame("BgMC");
    EXPECT_EQ(bg.w, 640);
    EXPECT_EQ(bg.h, 960);
    EXPECT_EQ(menu.at(bg, 0, 0).a, 255);
    EXPECT_EQ(menu.at(bg, bg.w - 1, bg.h - 1).a, 255);
    for (const char* badge :
         {"twitter_button", "facebook_button", "line_button", "question", "AppIconSlotMC"}) {
        const Frame f = menu.frame(badge);
        EXPECT_EQ(f.w, f.h) << badge;
    }
    const Frame button = menu.frame("DiscardButtonMC");
    EXPECT_GT(button.w, 2 * button.h);
    EXPECT_EQ(menu.at(button, button.w / 2, button.h / 2).a, 255);
}

}  // namespace
}  // namespace talvane::test
