// Test doubles for the display tree: a renderer that records what it is asked to draw, and a text engine
// with fixed metrics (each character 0.5 x font size wide, lines 1.25 x font size high).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Renderer.hpp"
#include "platform/display/TextEngine.hpp"

namespace talvane::test {

// Gives display tests a renderer and a text engine whose results can be checked as plain numbers.
// Draw calls are appended to a list in the order they arrive, so a test renders a tree and then
// reads back placement, state and stacking. The text engine installs itself when constructed,
// answers sizes by arithmetic and counts the pictures it makes.
class FakeSource : public TextureSource {
  public:
    FakeSource(int w, int h) : mW(w), mH(h) {}
    int pixelWidth() const override { return mW; }
    int pixelHeight() const override { return mH; }

  private:
    int mW, mH;
};

inline std::shared_ptr<Texture> fakeTexture(int w, int h, float scale = 1.0f) {
    return std::make_shared<Texture>(std::make_shared<FakeSource>(w, h), scale);
}

struct RecordingRenderer : Renderer {
    // Texture, colour and filter arguments are dropped, so a test can check order, placement and
    // state, but not which picture was drawn.
    struct Call {
        std::string kind;  // "texture", "rect", "shape", "halo"
        Matrix m;
        Rectangle rect;
        RenderState state;
    };
    std::vector<Call> calls;
    float scale = 2.0f;

    float pixelScale() const override { return scale; }
    void drawTexture(const Texture&, const Rectangle& r, const Matrix& m, uint32_t,
                     const RenderState& s) override {
        calls.push_back({"texture", m, r, s});
    }
    void drawRect(const Rectangle& r, const Matrix& m, uint32_t, const RenderState& s) override {
        calls.push_back({"rect", m, r, s});
    }
    void drawShape(const Shape& sh, const Matrix& m, const RenderState& s) override {
        // A shape comes without a rectangle, so its width and height from the origin are recorded
        // in its place.
        calls.push_back({"shape", m, {0, 0, sh.width, sh.height}, s});
    }
    void drawHalo(const Texture&, const Rectangle& r, const Matrix& m, const Filter&,
                  const RenderState& s) override {
        calls.push_back({"halo", m, r, s});
    }
};

class FakeTextEngine : public TextEngine {
  public:
    FakeTextEngine() { install(this); }
    int rasterized = 0;

    // Counts UTF-8 characters, not bytes: continuation bytes (top bits 10) are skipped, so a
    // three-byte kana adds one. Lines start at 1, so an empty text is still one line high: 0 x 25
    // at size 20.
    Size measure(const std::string& text, const std::string&, bool, float size) override {
        std::size_t widest = 0, cur = 0, lines = 1;
        for (unsigned char c : text) {
            if (c == '\n') {
                ++lines;
                cur = 0;
            } else if ((c & 0xC0) != 0x80) {
                widest = std::max(widest, ++cur);
            }
        }
        return {static_cast<float>(widest) * size * 0.5f, static_cast<float>(lines) * size * 1.25f};
    }
    Raster rasterize(const Request& r, float scale) override {
        ++rasterized;
        const Size s = measure(r.text, r.fontName, r.bold, r.fontSize);
        // Two extra pixels leave a margin of one on each side, reported as 1 / scale. "ab" at size
        // 10 and scale 2 gives 22 x 27 pixels with a margin of 0.5.
        return {
            fakeTexture(static_cast<int>(s.width * scale) + 2, static_cast<int>(s.height * scale) + 2, scale),
            1.0f / scale};
    }
};

}  // namespace talvane::test
