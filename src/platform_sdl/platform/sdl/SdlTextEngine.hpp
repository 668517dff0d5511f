// Text measuring and rasterising with SDL_ttf. Font names map to files in the font folder:
// "MiguMix1PB", or any name with bold on, uses MiguMix1PB.ttf; everything else uses MiguMix1PR.ttf. A folder
// of the system's fonts-migmix serves as well (migmix-1p-bold.ttf, migmix-1p-regular.ttf).
// Glow and drop shadow are drawn into the text picture behind the glyphs (TextComposer).
#pragma once

#include <memory>
#include <string>

#include "platform/display/TextEngine.hpp"

namespace talvane {

class SdlTextEngine : public TextEngine {
  public:
    // `fontDir` holds MiguMix1PR.ttf and MiguMix1PB.ttf (or the fonts-migmix names). Installs itself as
    // the current engine.
    explicit SdlTextEngine(std::string fontDir);
    // The process's engine over `fontDir`: the one already alive, or a new one. Windows and canvases
    // share it, so text measured anywhere matches.
    static std::shared_ptr<SdlTextEngine> shared(const std::string& fontDir);
    ~SdlTextEngine() override;
    SdlTextEngine(const SdlTextEngine&) = delete;
    SdlTextEngine& operator=(const SdlTextEngine&) = delete;

    // False (with the reason in lastError) when SDL_ttf could not start or a font file is missing or
    // damaged (each face is opened once at start to find out).
    bool ok() const { return mOk; }
    const std::string& lastError() const { return mError; }

    Size measure(const std::string& text, const std::string& fontName, bool bold, float fontSize) override;
    Raster rasterize(const Request& request, float pixelScale) override;

  private:
    static constexpr int PROBE_PIXEL_SIZE = 16;
    struct Fonts;  // the open SDL_ttf fonts

    std::string mDir;
    std::string mRegularFile, mBoldFile;  // full paths
    bool mOk = false;
    bool mTtfStarted = false;
    std::string mError;
    std::unique_ptr<Fonts> mFonts;
};

}  // namespace talvane
