// stb_truetype text: UTF-8 decoding, line metrics, glyph coverage; composition through TextComposer.
#include "platform/web/StbTextEngine.hpp"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/TextComposer.hpp"
#include "platform/web/PixelSource.hpp"

namespace talvane {

namespace {

// Code points of each line; malformed UTF-8 bytes become U+FFFD.
std::vector<std::vector<int>> decodeLines(const std::string& text) {
    // One line exists from the start, so "a" gives one line and a text ending in a newline gives
    // an empty last line.
    std::vector<std::vector<int>> lines(1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // These defaults stand for bytes that cannot start a sequence, such as a stray
        // continuation byte: one byte is consumed and becomes U+FFFD.
        int cp = 0xFFFD, len = 1;
        if (c < 0x80) {
            cp = static_cast<int>(c);
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text gives up its lead byte alone; the bytes
            // after it are then decoded on their own.
            if (i + len > n) {
                len = 1;
            } else {
                // Keeps the payload bits of the lead byte. For E3 81 82, len is 3 and the mask
                // 0x0F, so cp goes 0x3, 0xC1, 0x3042.
                cp = static_cast<int>(c & (0x7F >> len));
                for (int k = 1; k < len; ++k) {
                    if ((s[i + k] & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // Resumes at the byte that broke the sequence, so a newline or plain
                        // letter there is not swallowed.
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (s[i + k] & 0x3F);
                }
            }
        }
        i += len;
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp != '\r') {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

int pixelSizeFor(float fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

}  // namespace

// A loaded font with lookup caches that fill on first use, which is why measuring needs a
// non-const Face.
struct StbTextEngine::Face {
    // The stb font info keeps a pointer into these bytes, so they must not change or move while
    // info is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    std::unordered_map<int, int> glyphs;       // code point -> glyph index
    std::unordered_map<int, int> advances;     // glyph index -> advance, font units

    // A code point the font lacks maps to glyph 0, and that answer is cached too.
    int glyph(int codepoint) {
        auto it = glyphs.find(codepoint);
        if (it != glyphs.end()) return it->second;
        return glyphs[codepoint] = stbtt_FindGlyphIndex(&info, codepoint);
    }
    int advance(int g) {
        auto it = advances.find(g);
        if (it != advances.end()) return it->second;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
        return advances[g] = adv;
    }
};

// A face is pushed even when its file fails, which keeps index 0 regular and index 1 bold. If both
// fail, mError names the bold file, and the engine is installed in either case.
StbTextEngine::StbTextEngine(const std::string& fontDir) {
    for (const char* file : {"MiguMix1PR.ttf", "MiguMix1PB.ttf"}) {
        const std::string path = fontDir + "/" + file;
        std::ifstream in(path, std::ios::binary);
        auto face = std::make_unique<Face>();
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (face->data.empty()) {
            mError = "font file missing: " + path;
        } else if (!stbtt_InitFont(&face->info, face->data.data(),
                                   stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            mError = "not a font: " + path;
        } else {
            stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        }
        mFaces.push_back(std::move(face));
    }
    mOk = mError.empty();
    install(this);
}

StbTextEngine::~StbTextEngine() = default;

// One bad file disables both faces: the result is null whenever mOk is false, and callers then
// return an empty size or raster.
StbTextEngine::Face* StbTextEngine::faceFor(const std::string& fontName, bool bold) {
    if (!mOk) return nullptr;
    return mFaces[(bold || fontName == "MiguMix1PB") ? 1 : 0].get();
}

// Font descent is negative below the baseline, so subtracting it adds height. Values round up:
// with ascent 880, descent -120, gap 90 and scale 1/32, ascent is 28, height 32 and lineSkip 35.
StbTextEngine::Metrics StbTextEngine::metricsFor(const Face& face, int pixelSize) const {
    Metrics m{};
    m.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelSize));
    m.ascent = static_cast<int>(std::ceil(face.ascent * m.scale));
    m.height = static_cast<int>(std::ceil((face.ascent - face.descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil((face.ascent - face.descent + face.lineGap) * m.scale));
    return m;
}

float StbTextEngine::lineWidth(Face& face, const std::vector<int>& codepoints, const Metrics& m) {
    float pen = 0.0f;
    int previous = 0;
    for (int cp : codepoints) {
        const int g = face.glyph(cp);
        // Glyph 0 doubles as "no previous glyph", so kerning is skipped at the start of a line and
        // after a missing character. The rasterize loop must advance the same way, or the widths
        // used for alignment would not fit.
        if (previous) pen += stbtt_GetGlyphKernAdvance(&face.info, previous, g) * m.scale;
        pen += face.advance(g) * m.scale;
        previous = g;
    }
    return pen;
}

// Lays the text out in pixels and divides back to units at the end. At scale 2, a widest line of
// 101 pixels gives a width of 50.5.
TextEngine::Size StbTextEngine::measure(const std::string& text, const std::string& fontName, bool bold,
                                        float fontSize) {
    Face* face = faceFor(fontName, bold);
    if (!face || text.empty()) return {};
    const float scale = pixelScale();
    const Metrics m = metricsFor(*face, pixelSizeFor(fontSize, scale));
    const auto lines = decodeLines(text);
    float widest = 0.0f;
    for (const auto& line : lines)
        widest = std::max(widest, std::ceil(lineWidth(*face, line, m)));
    // Only the first line counts its full height; three lines with height 32 and lineSkip 35 take
    // 102 pixels.
    const int height = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
    return {widest / scale, height / scale};
}

TextEngine::Raster StbTextEngine::rasterize(const Request& request, float scale) {
    // Written as a negation so that a NaN scale is rejected as well.
    if (request.text.empty() || !(scale > 0.0f)) return {};
    Face* face = faceFor(request.fontName, request.bold);
    if (!face) return {};
    const Metrics m = metricsFor(*face, pixelSizeFor(request.fontSize, scale));
    const auto lines = decodeLines(request.text);
    std::vector<int> widths;
    int blockW = 0;
    for (const auto& line : lines) {
        widths.push_back(static_cast<int>(std::ceil(lineWidth(*face, line, m))));
        blockW = std::max(blockW, widths.back());
    }
    const int blockH = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
    if (blockW <= 0 || blockH <= 0) return {};

    // The margin is added on all four sides, to leave room for effects around the text block.
    const int margin = TextComposer::marginFor(request.effects, scale);
    AlphaMask coverage(blockW + 2 * margin, blockH + 2 * margin);
    std::vector<unsigned char> glyphPixels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float pen = static_cast<float>(margin);
        // Integer division starts a centred line on a whole pixel: 51 spare pixels shift it by 25.
        if (request.align == HAlign::Center) pen += (blockW - widths[i]) / 2;
        if (request.align == HAlign::Right) pen += blockW - widths[i];
        const int baseline = margin + static_cast<int>(i) * m.lineSkip + m.ascent;
        int previous = 0;
        for (int cp : lines[i]) {
            const int g = face->glyph(cp);
            if (previous) pen += stbtt_GetGlyphKernAdvance(&face->info, previous, g) * m.scale;
            // Splits the pen into a whole pixel and a fraction; at 10.25 the glyph is placed from
            // pixel 10 and rasterised with a shift of 0.25, so spacing is not rounded glyph by
            // glyph.
            const float x = std::floor(pen), shift = pen - x;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&face->info, g, m.scale, m.scale, shift, 0.0f, &x0, &y0, &x1,
                                            &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // Glyphs without an outline, such as a space, have an empty box and only move the pen.
            if (gw > 0 && gh > 0) {
                glyphPixels.assign(static_cast<std::size_t>(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&face->info, glyphPixels.data(), gw, gh, gw, m.scale, m.scale,
                                              shift, 0.0f, g);
                // The box is relative to the pen and baseline with y growing downwards, so y0 is
                // negative for ink above the baseline.
                const int ox = static_cast<int>(x) + x0, oy = baseline + y0;
                for (int y = 0; y < gh; ++y)
                    for (int xx = 0; xx < gw; ++xx)
                        coverage.raise(ox + xx, oy + y, glyphPixels[static_cast<std::size_t>(y) * gw + xx]);
            }
            pen += face->advance(g) * m.scale;
            previous = g;
        }
    }
    auto out = PixelSource::fromArgb(coverage.width(), coverage.height(),
                                     TextComposer::compose(coverage, request.color, request.effects, scale));
    if (!out) return {};
    // The margin is handed back in units, matching a texture whose scale is pixels per unit.
    return {std::make_shared<Texture>(out, scale), margin / scale};
}

}  // namespace talvane
