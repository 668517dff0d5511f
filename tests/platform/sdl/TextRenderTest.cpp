// Real fonts: Japanese, ASCII and suit symbols measure and draw; outlines and shadows show around glyphs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlTextEngine.hpp"

namespace talvane {
namespace {

// Draws text fields with real fonts on an offscreen canvas and judges them by measured bounds and
// by counting pixels of an exact colour. Fields come from one helper that sizes them to their
// text, get a position and perhaps a filter, and must be on the stage before render is called,
// since the pixels are read from the canvas afterwards. The stage is dark blue, neither white nor
// black, so glyphs, outlines and shadows can be told from the background.
struct TextRaster : ::testing::Test {
    OffscreenCanvas canvas{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480, 0x000080);

    void SetUp() override { ASSERT_TRUE(canvas.ok()) << canvas.error(); }

    // The face is chosen by name along with the bold flag. The box starts at 0 x 0 and grows both
    // ways with the text, so its bounds follow the glyphs.
    std::shared_ptr<TextField> field(const std::string& text, float size, uint32_t color, bool bold) {
        auto f =
            std::make_shared<TextField>(0, 0, text, bold ? "MiguMix1PB" : "MiguMix1PR", size, color, bold);
        f->setAutoSize(TextAutoSize::BothDirections);
        return f;
    }
    // Pixels inside the field's box (canvas pixels) that satisfy `pred`.
    template <class Pred>
    int count(const TextField& f, Pred pred) {
        // Bounds are in stage units and the canvas has 2 pixels per unit. The 8 extra pixels on
        // each side, 4 units, take in an outline that reaches past the box.
        const Rectangle b = f.getBounds(nullptr);
        int n = 0;
        for (int y = static_cast<int>(b.y * 2) - 8; y < static_cast<int>(b.bottom() * 2) + 8; ++y)
            for (int x = static_cast<int>(b.x * 2) - 8; x < static_cast<int>(b.right() * 2) + 8; ++x)
                n += pred(canvas.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        return n;
    }
};

TEST_F(TextRaster, JapaneseAsciiAndSuitsMeasureInProportionToSize) {
    for (const char* text : {"パス:3回", "Talvane", "♠♣♥♦", "ジョーカーあまり"}) {
        SCOPED_TRACE(text);
        auto small = field(text, 10, 0xFFFFFF, true);
        auto big = field(text, 20, 0xFFFFFF, true);
        EXPECT_GT(small->textBounds().width, 5.0f);
        // Twice the size should give twice the width; the 0.2 leaves room for rounding of glyph
        // widths at small sizes.
        EXPECT_NEAR(big->textBounds().width / small->textBounds().width, 2.0f, 0.2f);
        EXPECT_GT(big->textBounds().height, 18.0f);
        EXPECT_LT(big->textBounds().height, 32.0f);
    }
    // Bold is a different face: the same text measures differently.
    EXPECT_NE(field("Talvane", 20, 0, true)->textBounds().width,
              field("Talvane", 20, 0, false)->textBounds().width);
}

TEST_F(TextRaster, GlyphsDrawAndTheOutlineSurroundsThem) {
    auto plain = field("♠A7", 30, 0xFFFFFF, true);
    stage->addChild(plain);
    plain->setX(20);
    plain->setY(20);
    auto outlined = field("♠A7", 30, 0xFFFFFF, true);
    outlined->setFilter(Filter::makeGlow(0x000000, 1, 2, 2, 128));
    stage->addChild(outlined);
    // The second field sits 180 units lower, so neither counting box takes in the other's pixels.
    outlined->setX(20);
    outlined->setY(200);
    ASSERT_TRUE(canvas.render(*stage));
    const auto white = [](uint32_t c) { return c == 0xFFFFFF; };
    const auto black = [](uint32_t c) { return c == 0x000000; };
    EXPECT_GT(count(*plain, white), 200);
    EXPECT_EQ(count(*plain, black), 0);
    EXPECT_GT(count(*outlined, black), 200);  // the hard dark edge
    // The outline must go behind the glyphs and not eat into them: with 1000 white pixels in the
    // plain text, 800 to 1200 pass here.
    EXPECT_NEAR(count(*outlined, white), count(*plain, white), count(*plain, white) / 5);
}

TEST_F(TextRaster, DropShadowFallsDownAndRight) {
    auto f = field("I", 40, 0xFFFFFF, true);
    // The angle is a quarter of pi, 45 degrees, which points right and down because y grows
    // downwards.
    f->setFilter(Filter::makeDropShadow(3, 0.785398f, 0x000000, 1, 1, 1, 2));
    stage->addChild(f);
    f->setX(100);
    f->setY(100);
    ASSERT_TRUE(canvas.render(*stage));
    // Find the glyph's right edge on its middle row, then look just beyond it.
    const Rectangle tb = f->textBounds();
    // Text bounds are relative to the field, so its y of 100 is added before doubling into canvas
    // pixels.
    const int row = static_cast<int>((100 + tb.y + tb.height / 2) * 2);
    int rightmostWhite = -1;
    for (int x = 200; x < 400; ++x)
        if ((canvas.pixel(x, row) & 0xFFFFFF) == 0xFFFFFF) rightmostWhite = x;
    // Still -1 if the row had no white pixel, and the probe below would then read a spot far from
    // the glyph.
    ASSERT_GT(rightmostWhite, 0);
    EXPECT_EQ(canvas.pixel(rightmostWhite + 3, row) & 0xFFFFFF, 0x000000u);  // shadow to the right
}

// A font that cannot draw is found at start and named, so a window never opens with no text in it.
TEST(TextEngineFonts, AMissingOrDamagedFaceIsRefusedByName) {
    namespace fs = std::filesystem;
    const fs::path real(TALVANE_ASSET_DIR "/fonts");
    std::string regular;
    {
        std::ifstream in(real / "MiguMix1PR.ttf", std::ios::binary);
        regular.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(regular.size(), 100000u);
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // the regular face's content; none: no file
        const char* error;                 // a piece of lastError; empty: the engine is ok
    } cases[] = {
        {"whole", regular, ""},
        {"missing", std::nullopt, "font file missing"},
        {"empty", std::string(), "font file damaged"},
        {"truncated", regular.substr(0, 1000), "font file damaged"},
        {"garbage", std::string(4096, 'x'), "font file damaged"},
    };
    const fs::path dir = fs::temp_directory_path() / ("talvane-fonts-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(real / "MiguMix1PB.ttf", dir / "MiguMix1PB.ttf");
        if (c.bytes) std::ofstream(dir / "MiguMix1PR.ttf", std::ios::binary) << *c.bytes;
        SdlTextEngine engine(dir.string());
        EXPECT_EQ(engine.ok(), std::string(c.error).empty()) << c.name;
        if (!engine.ok()) {
            EXPECT_NE(engine.lastError().find(c.error), std::string::npos)
                << c.name << ": " << engine.lastError();
            EXPECT_NE(engine.lastError().find("MiguMix1PR.ttf"), std::string::npos) << c.name;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace talvane
