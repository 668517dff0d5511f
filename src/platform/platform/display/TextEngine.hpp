// The font backend the text fields measure and rasterise with. One engine is installed for the process
// (the SDL_ttf one in the game and the tests); without one, text fields have no size and draw nothing.
// Sizes are logical units; the engine works at its pixel scale (pixels per unit) so measurements match
// what it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Filter.hpp"
#include "platform/display/TextAlign.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class TextEngine {
  public:
    struct Size {
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Request {
        std::string text;  // UTF-8; lines separated by '\n'
        std::string fontName;
        bool bold = false;
        float fontSize = 12.0f;
        uint32_t color = 0x000000;
        HAlign align = HAlign::Left;  // of lines of different widths inside the block
        std::vector<Filter> effects;  // glow and drop shadow, drawn behind the text in order
    };
    struct Raster {
        std::shared_ptr<Texture> texture;  // null when there is nothing to draw
        float margin = 0.0f;               // room added on every side of the text block for effects, units
    };

    static TextEngine* current() { return sCurrent; }
    // Installs the engine for every text field (null removes it).
    static void install(TextEngine* engine);

    virtual ~TextEngine();

    // Pixels per logical unit that text is measured and rasterised at.
    float pixelScale() const { return mPixelScale; }
    // Changing it bumps generation(), so text fields measure and rasterise again.
    void setPixelScale(float scale);
    unsigned generation() const { return mGeneration; }

    // The size of the text block (all lines), in logical units.
    virtual Size measure(const std::string& text, const std::string& fontName, bool bold, float fontSize) = 0;
    // The text block drawn at `pixelScale` with its effects around it.
    virtual Raster rasterize(const Request& request, float pixelScale) = 0;

  private:
    static inline TextEngine* sCurrent = nullptr;
    float mPixelScale = 1.0f;
    unsigned mGeneration = 1;
};

}  // namespace talvane
