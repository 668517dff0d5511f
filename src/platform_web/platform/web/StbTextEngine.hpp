// Text measuring and rasterising with stb_truetype. Font names map to files in the font folder as on the
// desktop: "MiguMix1PB", or any name with bold on, uses MiguMix1PB.ttf; everything else MiguMix1PR.ttf.
// Metrics follow the fonts' horizontal header (ascent, descent, line gap) at pixel size = font size x
// pixel scale, rounded. Glow and drop shadow are composed into the picture behind the glyphs (TextComposer).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/TextEngine.hpp"

namespace talvane {

class StbTextEngine : public TextEngine {
  public:
    // Reads MiguMix1PR.ttf and MiguMix1PB.ttf from `fontDir` and installs itself as the current engine.
    explicit StbTextEngine(const std::string& fontDir);
    ~StbTextEngine() override;
    StbTextEngine(const StbTextEngine&) = delete;
    StbTextEngine& operator=(const StbTextEngine&) = delete;

    // False (with the reason in lastError) when a font file is missing or not a font.
    bool ok() const { return mOk; }
    const std::string& lastError() const { return mError; }

    Size measure(const std::string& text, const std::string& fontName, bool bold, float fontSize) override;
    Raster rasterize(const Request& request, float pixelScale) override;

  private:
    struct Face;
    // Pixel metrics of a face at a pixel size.
    struct Metrics {
        float scale;   // pixels per font unit
        int ascent;    // pixels from the top of a line to its baseline
        int height;    // pixels of one line
        int lineSkip;  // pixels from one line's top to the next
    };

    Face* faceFor(const std::string& fontName, bool bold);
    Metrics metricsFor(const Face& face, int pixelSize) const;
    // Width of one line in pixels at `m`, advances and kerning included.
    float lineWidth(Face& face, const std::vector<int>& codepoints, const Metrics& m);

    std::vector<std::unique_ptr<Face>> mFaces;  // regular, bold
    bool mOk = false;
    std::string mError;
};

}  // namespace talvane
