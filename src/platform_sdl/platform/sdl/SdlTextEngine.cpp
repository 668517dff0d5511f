// SDL_ttf text: line metrics and glyph coverage; effects and the final picture through TextComposer.
#include "platform/sdl/SdlTextEngine.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/TextComposer.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {

namespace {

// Lays out multi-line text with SDL_ttf and turns it into a texture, with blurred and shifted
// effects beneath the glyphs. Measuring and rasterizing split the text the same way and take fonts
// from one cache keyed by file and pixel size, so their results agree at the same scale.
// Rasterizing gathers the lines into one coverage mask, derives the effects from it, blends the
// layers and returns the texture with its margin. Fonts stay open until the engine is destroyed or
// the cache reaches this limit and is emptied.
constexpr std::size_t MAX_OPEN_FONTS = 48;

// "a\r\nb\n" gives "a", "b" and "": a trailing newline adds an empty line, and empty text is one
// empty line, so the result has at least one entry.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

int pixelSizeFor(float fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

}  // namespace

struct SdlTextEngine::Fonts {
    std::map<std::pair<std::string, int>, TTF_Font*> open;

    void closeAll() {
        for (auto& [k, f] : open)
            TTF_CloseFont(f);
        open.clear();
    }
    TTF_Font* get(SdlTextEngine& engine, const std::string& fontName, bool bold, int pixelSize);
};

// The weak pointer lets the engine go with its last user. While one is alive, fontDir is ignored
// and that engine is installed again; a new one is installed by its constructor.
std::shared_ptr<SdlTextEngine> SdlTextEngine::shared(const std::string& fontDir) {
    static std::weak_ptr<SdlTextEngine> alive;
    if (auto e = alive.lock()) {
        install(e.get());
        return e;
    }
    auto e = std::make_shared<SdlTextEngine>(fontDir);
    alive = e;
    return e;
}

SdlTextEngine::SdlTextEngine(std::string fontDir)
    : mDir(std::move(fontDir)), mFonts(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        mError = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    } else {
        mTtfStarted = true;
        std::error_code ec;
        // The app's own copy, else the names under which fonts-migmix installs the same faces.
        const auto find = [&](const char* own, const char* system) {
            const std::filesystem::path dir(mDir);
            if (!std::filesystem::is_regular_file(dir / own, ec) &&
                std::filesystem::is_regular_file(dir / system, ec))
                return (dir / system).string();
            return (dir / own).string();
        };
        mRegularFile = find("MiguMix1PR.ttf", "migmix-1p-regular.ttf");
        mBoldFile = find("MiguMix1PB.ttf", "migmix-1p-bold.ttf");
        for (const std::string& f : {mRegularFile, mBoldFile}) {
            if (!mError.empty()) break;
            if (!std::filesystem::is_regular_file(f, ec)) {
                mError = "font file missing: " + f;
            } else if (TTF_Font* probe = TTF_OpenFont(f.c_str(), PROBE_PIXEL_SIZE)) {
                // A damaged file can open and still have no glyphs: it must measure a letter.
                int w = 0, h = 0;
                if (TTF_SizeUTF8(probe, "A", &w, &h) != 0 || w <= 0)
                    mError = "font file damaged (it draws no letters): " + f;
                TTF_CloseFont(probe);
            } else {
                mError = "font file damaged: " + f + " (" + TTF_GetError() + ")";
            }
        }
        mOk = mError.empty();
    }
    install(this);
}

SdlTextEngine::~SdlTextEngine() {
    // Fonts are closed first, because SDL_ttf must still be running when they are.
    mFonts->closeAll();
    if (mTtfStarted) TTF_Quit();
}

TTF_Font* SdlTextEngine::Fonts::get(SdlTextEngine& engine, const std::string& fontName, bool bold,
                                    int pixelSize) {
    const std::string& file = (bold || fontName == "MiguMix1PB") ? engine.mBoldFile : engine.mRegularFile;
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = open.find(key); it != open.end()) return it->second;
    if (!engine.mTtfStarted) return nullptr;
    // Emptying the cache closes fonts handed out earlier, so a caller must not keep a TTF_Font
    // across another get(). measure() and rasterize() take one per call.
    if (open.size() >= MAX_OPEN_FONTS) closeAll();
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        engine.mError = std::string("cannot open font: ") + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open[key] = f;
    return f;
}

TextEngine::Size SdlTextEngine::measure(const std::string& text, const std::string& fontName, bool bold,
                                        float fontSize) {
    const float scale = pixelScale();
    TTF_Font* f = mFonts->get(*this, fontName, bold, pixelSizeFor(fontSize, scale));
    if (!f || text.empty()) return {};
    const std::vector<std::string> lines = splitLines(text);
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // Empty lines count too: with a font height of 30 and a line skip of 32, three lines take 30 +
    // 2 * 32 = 94 pixels.
    const int height = TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(f);
    return {widest / scale, height / scale};
}

TextEngine::Raster SdlTextEngine::rasterize(const Request& request, float scale) {
    if (request.text.empty() || !(scale > 0.0f)) return {};
    TTF_Font* f = mFonts->get(*this, request.fontName, request.bold, pixelSizeFor(request.fontSize, scale));
    if (!f) return {};
    const std::vector<std::string> lines = splitLines(request.text);
    std::vector<SDL_Surface*> glyphs;
    int blockW = 0;
    for (const auto& line : lines) {
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        glyphs.push_back(s);
        if (s) blockW = std::max(blockW, s->w);
    }
    const int lineSkip = TTF_FontLineSkip(f);
    const int blockH = TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * lineSkip;

    const int margin = TextComposer::marginFor(request.effects, scale);
    AlphaMask coverage(blockW + 2 * margin, blockH + 2 * margin);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* s = glyphs[i];
        if (!s) continue;
        int ox = margin;
        if (request.align == HAlign::Center) ox += (blockW - s->w) / 2;
        if (request.align == HAlign::Right) ox += blockW - s->w;
        const int oy = margin + static_cast<int>(i) * lineSkip;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                coverage.raise(ox + x, oy + y, static_cast<uint8_t>(row[x] >> 24));
        }
        SDL_FreeSurface(argb);
    }

    auto out = SdlTextureSource::create(coverage.width(), coverage.height());
    if (!out) return {};
    const std::vector<uint32_t> pixels =
        TextComposer::compose(coverage, request.color, request.effects, scale);
    SDL_Surface* s = out->surface();
    for (int y = 0; y < coverage.height(); ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(y) * coverage.width()], coverage.width(),
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch));
    return {std::make_shared<Texture>(out, scale), margin / scale};
}

}  // namespace talvane
