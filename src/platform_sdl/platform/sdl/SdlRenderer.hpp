// Draws the display tree with an SDL_Renderer (the software renderer on a surface in tests and benchmarks,
// the window's renderer in the game). Textured quads go through SDL_RenderCopy(Ex)F; gradients, round
// rectangles and halos are baked into textures once per distinct shape and kept. The stage is drawn into
// its viewport: a pixel rectangle of the output with pixelScale pixels per logical unit.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/BakedTextures.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/PixelRect.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {

class SdlRenderer : public Renderer {
  public:
    // Draws with `renderer`, which the caller owns and keeps alive for this object's life.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Whether the renderer with this id still exists (textures made on a dead one must not be destroyed).
    static bool isAlive(uint64_t id);

    SDL_Renderer* sdl() const { return mRenderer; }
    uint64_t id() const { return mId; }

    // Where the stage appears on the output, in pixels, and the pixels per logical unit.
    void setViewport(const SDL_Rect& viewport, float pixelScale);
    const SDL_Rect& viewport() const { return mViewport; }
    float pixelScale() const override { return mScale; }

    // Clears the output, draws the stage into the viewport and clears its redraw flag; does nothing and
    // answers false when the stage has not changed (unless `force`). The caller presents.
    bool renderStage(Stage& stage, bool force = false);
    // Draws `object` as placed on its stage into a new transparent picture of the stage's width by the
    // object's bottom edge (its bounds' top plus height), at the current pixel scale. The stage gives a
    // picture of the canvas as shown. Null with a reason in `error` when the renderer cannot draw off-screen.
    std::optional<Picture> renderToPicture(DisplayObject& object, std::string& error);

    // SDL draw calls issued by the last renderStage (for tests and benchmarks).
    int drawCalls() const { return mDrawCalls; }
    // Number of baked shapes and halos held.
    std::size_t bakedCount() const { return mBaked.size(); }

    // Far below its native size an image is drawn from a halved copy of its source; a turned image that
    // has stayed put for a few frames, from a smoothly pre-rotated copy.
    void drawTexture(const Texture& texture, const Rectangle& rect, const Matrix& m, uint32_t tint,
                     const RenderState& state) override;
    // One fill while the rectangle is upright and not brightened; else a baked plain shape.
    void drawRect(const Rectangle& rect, const Matrix& m, uint32_t color, const RenderState& state) override;
    void drawShape(const Shape& shape, const Matrix& m, const RenderState& state) override;
    void drawHalo(const Texture& texture, const Rectangle& rect, const Matrix& m, const Filter& filter,
                  const RenderState& state) override;
    void pushClip(const Rectangle& stageRect) override;
    void popClip() override;
    // A layer that has held still since the last frame is drawn from its picture at 1:1, without blending
    // when it is opaque throughout. It is made by drawing the content into a transparent target and reading
    // it back (colours then divided by their coverage, so that blending the picture gives what drawing the
    // content would).
    bool drawLayer(DisplayObjectContainer& layer, const Matrix& m, const RenderState& state) override;
    // Layer pictures held.
    std::size_t layerCount() const { return mLayers.size(); }

  private:
    using Baked = BakedTextures<SdlTextureSource>::Entry;

    // The kept picture of one layer and what it was made for.
    struct Layer {
        SDL_Texture* texture = nullptr;
        uint64_t stamp = 0;
        Matrix matrix;
        SDL_Rect rect{0, 0, 0, 0};  // on the output, pixels
        SDL_Rect viewport{0, 0, 0, 0};
        float scale = 0.0f;
        bool opaque = false;
        long lastFrame = 0;
        long changedFrame = 0;  // when the stamp, place or output last changed
        bool baked = false;     // the picture is made (texture stays null for a layer with nothing to show)
    };
    bool bakeLayer(Layer& layer, DisplayObjectContainer& content, const Matrix& m, const RenderState& state);
    void dropLayers();

    // A rotated image that stays put is drawn from a smoothly pre-rotated copy; while it keeps turning it
    // is drawn directly with nearest sampling (smooth rotation in software costs about four times more).
    struct Rotation {
        int dstW = 0, dstH = 0, angle = 0;  // angle in quarter degrees
        long lastFrame = -10;
        int streak = 0;
        SDL_Texture* baked = nullptr;
        int bakedW = 0, bakedH = 0, bakedAngle = 0, bakedDstW = 0, bakedDstH = 0;
        float offsetX = 0, offsetY = 0;  // from the rotation origin to the copy's top-left, pixels
    };
    using RotationKey = std::tuple<uint64_t, int, int, int, int>;
    // An upright image drawn at one size other than its own for a few frames in a row is drawn from a copy
    // scaled once to that size (the same smooth scaling SDL does on every such draw), so each frame is a
    // plain 1:1 copy. Keyed by source, region and drawn size in whole pixels.
    struct Scaled {
        long lastFrame = -10;
        int streak = 0;
        SDL_Texture* baked = nullptr;
    };
    using ScaledKey = std::tuple<uint64_t, int, int, int, int, int, int>;
    // The largest run of rows of a region of a source that are opaque across the whole region, from `top`
    // to `bottom` (exclusive, region rows; none when equal). Copied at 1:1 those rows need no blending: a
    // region opaque throughout is copied plainly, and a card with round corners as a blended top and bottom
    // with a plain middle. Keyed by source and region.
    struct OpaqueRows {
        int top, bottom;
    };
    using RegionKey = std::tuple<uint64_t, int, int, int, int>;

    // `sourceUid` (0: none) lets the copy use pre-rotated and pre-scaled copies; `opaque`: the rows of `src`
    // that are opaque throughout, which an upright copy at full opacity draws without blending.
    void copy(SDL_Texture* tex, const SDL_Rect& src, const Rectangle& rect, const Matrix& m, uint8_t r,
              uint8_t g, uint8_t b, float alpha, float lighten, uint64_t sourceUid = 0,
              OpaqueRows opaque = OpaqueRows{0, 0});
    bool bakeRotation(Rotation& rot, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                      double degrees);
    void dropRotations();
    // The pre-scaled copy of `src` of `tex` at w x h pixels, once its size has held for a few frames; null
    // until then or when it cannot be made.
    SDL_Texture* scaledCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h, uint64_t sourceUid);
    void dropScaled();
    // The opaque rows of the region of `source` (read once and remembered).
    OpaqueRows opaqueRows(const SdlTextureSource& source, const SDL_Rect& region);
    // Fills the output with the margin colour and the viewport with the stage's, once a frame, before the
    // first draw that does not cover it all with opaque pixels (such a frame skips it).
    void drawBackground();
    // Starts the clip stack at `base` (pixels) for one drawing pass.
    void resetClip(const SDL_Rect& base);
    void applyClip();
    // True while the innermost clip holds no pixel (SDL would treat an empty clip as none).
    bool clippedAway() const { return !mClips.empty() && mClips.back().empty(); }

    SDL_Renderer* mRenderer;
    uint64_t mId;
    BakedTextures<SdlTextureSource> mBaked;
    SDL_Rect mViewport{0, 0, 0, 0};
    float mScale = 1.0f;
    int mDrawCalls = 0;
    std::map<RotationKey, Rotation> mRotations;
    std::map<ScaledKey, Scaled> mScaled;
    std::size_t mScaledPixels = 0;  // held by the pre-scaled copies
    std::map<RegionKey, OpaqueRows> mOpaque;
    std::map<uint64_t, Layer> mLayers;  // by layer id
    std::vector<PixelRect> mClips;      // the first is the pass's whole target
    long mFrame = 0;
    bool mBackgroundPending = false;
    uint32_t mMarginColor = 0, mStageColor = 0;
};

}  // namespace talvane
