// Draws the display tree with WebGL (2 where the browser has it, else 1) into the canvas, or into an
// off-screen picture. Every quad (image, solid or gradient rectangle, baked round rectangle, halo) goes into
// one vertex batch, drawn in one call per run of quads on the same texture and clip; solid and gradient
// quads sample a white pixel, so they join any run on it. Rotation, mirroring and skew come from the
// matrix itself. Round rectangles and halos are baked into textures once per distinct shape and kept.
// Textures are premultiplied; the brightness filter multiplies and then adds the texture's own colour,
// as the SDL backend does. The stage is drawn into its viewport: a pixel rectangle of the canvas with
// pixelScale pixels per logical unit, on the stage's colour; the rest of the canvas is the surround colour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BakedTextures.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/PixelRect.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/web/PixelSource.hpp"

namespace talvane {

class WebGlRenderer : public Renderer {
  public:
    // Draws with the WebGL context current now; null with the reason when its shaders do not build.
    // `webgl2`: the context is WebGL 2 (mipmaps of any texture size).
    static std::unique_ptr<WebGlRenderer> create(bool webgl2, std::string& error);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Counts WebGL contexts made (and lost contexts restored) in this page; textures remember the one they
    // were uploaded in.
    static unsigned currentGeneration();
    // The context was lost and is back: programs, buffers and every texture are made again on use.
    bool contextRestored(std::string& error);

    // The canvas's drawing-buffer size, pixels.
    void setOutputSize(int width, int height);
    // Where the stage appears on the canvas, in pixels, and the pixels per logical unit.
    void setViewport(const PixelRect& viewport, float pixelScale);
    const PixelRect& viewport() const { return mViewport; }
    float pixelScale() const override { return mScale; }
    // 0xRRGGBB of the canvas outside the viewport (black until set).
    void setSurroundColor(uint32_t rgb) { mSurround = rgb & 0xFFFFFF; }

    // Draws the stage and clears its redraw flag; does nothing and answers false when the stage has not
    // changed (unless `force`). The browser presents the canvas after the frame.
    bool renderStage(Stage& stage, bool force = false);
    // Draws `object` as placed on its stage into a new transparent picture of the stage's width by the
    // object's bottom edge, at the current pixel scale (the stage: the app area as shown). Null with a
    // reason when the context cannot draw off-screen.
    std::optional<Picture> renderToPicture(DisplayObject& object, std::string& error);

    // Draw calls and quads of the last renderStage (for the frame report).
    int drawCalls() const { return mDrawCalls; }
    int quads() const { return mQuads; }
    std::size_t bakedCount() const { return mBaked.size(); }

    void drawTexture(const Texture& texture, const Rectangle& rect, const Matrix& m, uint32_t tint,
                     const RenderState& state) override;
    void drawRect(const Rectangle& rect, const Matrix& m, uint32_t color, const RenderState& state) override;
    // A shape without visible corners is one quad with its colours at the corners; a round one is baked.
    void drawShape(const Shape& shape, const Matrix& m, const RenderState& state) override;
    void drawHalo(const Texture& texture, const Rectangle& rect, const Matrix& m, const Filter& filter,
                  const RenderState& state) override;
    void pushClip(const Rectangle& stageRect) override;
    void popClip() override;

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;       // colour multiplier (tint x brightness) and opacity
        uint8_t ar, ag, ab, pad;  // colour added in proportion to the texture's own
    };
    using Baked = BakedTextures<PixelSource>::Entry;

    explicit WebGlRenderer(bool webgl2);
    bool buildPipeline(std::string& error);
    void beginPass(int targetWidth, int targetHeight, const PixelRect& viewport, uint32_t clearRgb,
                   float clearAlpha);
    void flush();
    // One quad of `texture` (GL name) over `rect` placed by `m`; top and bottom colours multiply, `add`
    // colours are added in proportion to the texture's colour.
    void quad(unsigned texture, const Rectangle& rect, const Matrix& m, float u0, float v0, float u1,
              float v1, uint32_t top, uint32_t bottom, float alpha, uint32_t addTop, uint32_t addBottom);
    void applyScissor();
    bool clippedAway() const { return !mClips.empty() && mClips.back().empty(); }

    bool mWebGl2;
    BakedTextures<PixelSource> mBaked;
    unsigned mProgram = 0, mVertexBuffer = 0, mIndexBuffer = 0, mWhite = 0;
    int mSizeUniform = -1;
    int mTargetW = 1, mTargetH = 1;
    int mOutputW = 1, mOutputH = 1;
    PixelRect mViewport{0, 0, 1, 1};
    float mScale = 1.0f;
    uint32_t mSurround = 0x000000;
    std::vector<Vertex> mVertices;
    unsigned mBatchTexture = 0;
    int mDrawCalls = 0, mQuads = 0;
    std::vector<PixelRect> mClips;  // pixels, top-left origin; the first is the pass's viewport
};

}  // namespace talvane
