// SDL drawing of the display tree, shape and halo baking, off-screen pictures.
#include "platform/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <utility>

#include "platform/display/HaloMask.hpp"
#include "platform/display/HaloPlacement.hpp"
#include "platform/display/PictureFrame.hpp"
#include "platform/display/ShapeMask.hpp"

namespace talvane {

namespace {

// Draws a display tree through SDL by turning logical rectangles and matrices into pixel quads
// inside the viewport. A pass starts the clip stack, then the tree calls back into the draw and
// clip methods. Shapes and halos are first baked into cached textures, and textured drawing ends
// in copy(), which swaps in pre-rotated copies of images that have come to rest. These methods
// share the viewport, scale and clip stack, so an off-screen pass replaces viewport and clips and
// puts them back. The set here records the ids of renderers that still exist.
std::unordered_set<uint64_t>& liveRenderers() {
    static std::unordered_set<uint64_t> live;
    return live;
}
// Ids count up from 1 and are not reused, so a texture remembered for a dead renderer cannot be
// mistaken for one of a new renderer created at the same address.
uint64_t gNextRendererId = 1;

// The largest pre-rotated copy, pixels a side.
constexpr int MAX_ROTATED_SIDE = 4096;
// Pre-scaled copies: the most pixels held (about 48 MB), and how many frames an unused one is kept.
constexpr std::size_t MAX_SCALED_PIXELS = 12u << 20;
constexpr long SCALED_KEPT_FRAMES = 90;

uint8_t channel(uint32_t color, int shift, float mul) {
    return static_cast<uint8_t>(std::lround(((color >> shift) & 0xFFu) * std::clamp(mul, 0.0f, 1.0f)));
}

// A new source holding `argb` (width x height 0xAARRGGBB pixels, rows from the top); null when it cannot be
// made.
std::shared_ptr<SdlTextureSource> sourceOf(int width, int height, const std::vector<uint32_t>& argb) {
    auto src = SdlTextureSource::create(width, height);
    if (!src) return nullptr;
    SDL_Surface* s = src->surface();
    for (int y = 0; y < height; ++y)
        std::copy_n(&argb[static_cast<std::size_t>(y) * width], width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch));
    return src;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : mRenderer(renderer), mId(gNextRendererId++), mBaked(sourceOf) {
    liveRenderers().insert(mId);
    int w = 0, h = 0;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &w, &h);
    mViewport = {0, 0, w, h};
}

SdlRenderer::~SdlRenderer() {
    dropRotations();
    dropScaled();
    dropLayers();
    mBaked.clear();
    liveRenderers().erase(mId);
}

bool SdlRenderer::isAlive(uint64_t id) {
    return liveRenderers().count(id) != 0;
}

// A scale of zero, below zero or NaN falls back to 1, so mScale stays positive and can be divided
// by, as bakeHalo() does.
void SdlRenderer::setViewport(const SDL_Rect& viewport, float pixelScale) {
    mViewport = viewport;
    mScale = pixelScale > 0.0f ? pixelScale : 1.0f;
}

bool SdlRenderer::renderStage(Stage& stage, bool force) {
    if (!force && !stage.needsRedraw()) return false;
    mDrawCalls = 0;
    ++mFrame;
    mMarginColor = stage.marginColor();
    mStageColor = stage.color();
    mBackgroundPending = true;
    resetClip(mViewport);
    if (mFrame % 32 == 0) {
        // Pre-scaled copies not drawn for a while go.
        for (auto it = mScaled.begin(); it != mScaled.end();) {
            if (it->second.lastFrame >= mFrame - SCALED_KEPT_FRAMES) {
                ++it;
                continue;
            }
            if (it->second.baked) {
                mScaledPixels -= static_cast<std::size_t>(std::get<5>(it->first)) * std::get<6>(it->first);
                SDL_DestroyTexture(it->second.baked);
            }
            it = mScaled.erase(it);
        }
        for (auto it = mLayers.begin(); it != mLayers.end();) {
            if (it->second.lastFrame >= mFrame - SCALED_KEPT_FRAMES) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = mLayers.erase(it);
        }
    }
    stage.renderInParent(*this, Matrix::identity(), RenderState{});
    drawBackground();
    mClips.clear();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    stage.clearNeedsRedraw();
    return true;
}

std::optional<Picture> SdlRenderer::renderToPicture(DisplayObject& object, std::string& error) {
    const std::optional<PictureFrame> frame = PictureFrame::of(object, mScale, error);
    if (!frame) return std::nullopt;
    const int w = frame->width, h = frame->height;
    SDL_Texture* target =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        error = std::string("cannot draw off-screen: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    const SDL_Rect savedViewport = mViewport;
    if (SDL_SetRenderTarget(mRenderer, target) != 0) {
        error = std::string("cannot draw off-screen: ") + SDL_GetError();
        SDL_DestroyTexture(target);
        return std::nullopt;
    }
    mViewport = {0, 0, w, h};
    const std::vector<PixelRect> savedClips = std::move(mClips);
    resetClip(mViewport);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    const uint32_t bg = frame->background;
    SDL_SetRenderDrawColor(mRenderer, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF,
                           frame->opaque ? 255 : 0);
    SDL_RenderClear(mRenderer);
    PictureFrame::drawAsPlaced(object, *this);

    Picture picture(w, h);
    const int rc =
        SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.bytes().data(), w * 4);
    SDL_SetRenderTarget(mRenderer, previous);
    SDL_DestroyTexture(target);
    mViewport = savedViewport;
    mClips = savedClips;
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    } else {
        applyClip();
    }
    if (rc != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return std::nullopt;
    }
    return picture;
}

void SdlRenderer::drawBackground() {
    if (!mBackgroundPending) return;
    mBackgroundPending = false;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    const uint32_t m = mMarginColor, c = mStageColor;
    SDL_SetRenderDrawColor(mRenderer, (m >> 16) & 0xFF, (m >> 8) & 0xFF, m & 0xFF, 255);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawColor(mRenderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    SDL_RenderFillRect(mRenderer, &mViewport);
    ++mDrawCalls;
    applyClip();
}

void SdlRenderer::resetClip(const SDL_Rect& base) {
    mClips.assign(1, PixelRect{base.x, base.y, base.w, base.h});
    applyClip();
}

void SdlRenderer::applyClip() {
    if (mClips.empty() || clippedAway()) return;  // drawing is skipped while the clip is empty
    const PixelRect& c = mClips.back();
    const SDL_Rect clip{c.x, c.y, c.width, c.height};
    SDL_RenderSetClipRect(mRenderer, &clip);
}

void SdlRenderer::pushClip(const Rectangle& stageRect) {
    PixelRect clip = PixelRect::ofStageRect(stageRect, mViewport.x, mViewport.y, mScale);
    if (!mClips.empty()) clip = clip.intersection(mClips.back());
    mClips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    // The first entry is the pass's whole target and stays, so a surplus pop cannot leave the pass
    // unclipped.
    if (mClips.size() > 1) mClips.pop_back();
    applyClip();
}

void SdlRenderer::dropRotations() {
    for (auto& [k, rot] : mRotations)
        if (rot.baked) SDL_DestroyTexture(rot.baked);
    mRotations.clear();
}

void SdlRenderer::dropScaled() {
    for (auto& [k, sc] : mScaled)
        if (sc.baked) SDL_DestroyTexture(sc.baked);
    mScaled.clear();
    mScaledPixels = 0;
}

SDL_Texture* SdlRenderer::scaledCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h,
                                     uint64_t sourceUid) {
    if (w <= 0 || h <= 0 || w > MAX_ROTATED_SIDE || h > MAX_ROTATED_SIDE) return nullptr;
    Scaled& sc = mScaled[ScaledKey{sourceUid, src.x, src.y, src.w, src.h, w, h}];
    sc.streak = sc.lastFrame >= mFrame - 1 ? sc.streak + (sc.lastFrame != mFrame) : 0;
    sc.lastFrame = mFrame;
    if (sc.baked || sc.streak < 2) return sc.baked;
    const std::size_t pixels = static_cast<std::size_t>(w) * h;
    if (mScaledPixels + pixels > MAX_SCALED_PIXELS) return nullptr;
    sc.baked = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!sc.baked) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_RenderGetClipRect(mRenderer, &clip);
    if (SDL_SetRenderTarget(mRenderer, sc.baked) != 0) {
        SDL_DestroyTexture(sc.baked);
        sc.baked = nullptr;
        return nullptr;
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // Straight alpha scaled as it is: the copy then blends exactly as the scaled original would.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_Rect whole{0, 0, w, h};
    SDL_RenderCopy(mRenderer, tex, &src, &whole);
    SDL_SetRenderTarget(mRenderer, previous);
    SDL_RenderSetClipRect(mRenderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(sc.baked, SDL_BLENDMODE_BLEND);
    mScaledPixels += pixels;
    return sc.baked;
}

SdlRenderer::OpaqueRows SdlRenderer::opaqueRows(const SdlTextureSource& source, const SDL_Rect& region) {
    const RegionKey key{source.uid(), region.x, region.y, region.w, region.h};
    if (auto it = mOpaque.find(key); it != mOpaque.end()) return it->second;
    OpaqueRows best{0, 0};
    if (region.x >= 0 && region.y >= 0 && region.x + region.w <= source.pixelWidth() &&
        region.y + region.h <= source.pixelHeight()) {
        source.readPixels([&](const uint8_t* pixels, int pitch) {
            int runStart = 0;
            for (int y = 0; y <= region.h; ++y) {
                bool opaque = y < region.h;
                if (opaque) {
                    const auto* row = reinterpret_cast<const uint32_t*>(
                                          pixels + static_cast<std::ptrdiff_t>(region.y + y) * pitch) +
                                      region.x;
                    for (int x = 0; x < region.w; ++x)
                        if ((row[x] >> 24) != 0xFFu) {
                            opaque = false;
                            break;
                        }
                }
                if (opaque) continue;
                if (y - runStart > best.bottom - best.top) best = {runStart, y};
                runStart = y + 1;
            }
        });
    }
    if (mOpaque.size() > 4096) mOpaque.clear();
    mOpaque.emplace(key, best);
    return best;
}

void SdlRenderer::dropLayers() {
    for (auto& [id, layer] : mLayers)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
    mLayers.clear();
}

bool SdlRenderer::drawLayer(DisplayObjectContainer& content, const Matrix& m, const RenderState& state) {
    // Under a parent's opacity or colour change the children blend one by one, not as one picture.
    if (state.alpha != 1.0f || state.multiply != 1.0f || state.lighten != 0.0f) return false;
    if (clippedAway()) return true;
    Layer& layer = mLayers[content.layerId()];
    layer.lastFrame = mFrame;
    const bool same = layer.stamp == content.treeStamp() && layer.matrix == m && layer.scale == mScale &&
                      SDL_RectEquals(&layer.viewport, &mViewport);
    if (!same) {
        // Changed since the last frame: drawn directly until it holds still for a frame, so a layer that
        // keeps changing costs no more than its content.
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer =
            Layer{nullptr, content.treeStamp(), m, {0, 0, 0, 0}, mViewport, mScale, false, mFrame, mFrame};
        return false;
    }
    if (!layer.baked && (layer.changedFrame == mFrame || !bakeLayer(layer, content, m, state))) return false;
    if (!layer.texture) return true;  // nothing to draw
    drawBackground();
    SDL_SetTextureBlendMode(layer.texture, layer.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(mRenderer, layer.texture, nullptr, &layer.rect);
    ++mDrawCalls;
    return true;
}

bool SdlRenderer::bakeLayer(Layer& layer, DisplayObjectContainer& content, const Matrix& m,
                            const RenderState& state) {
    // The content's bounds with a margin, in whole output pixels, within the viewport.
    Rectangle own = content.getBounds(&content);
    const float margin = DisplayObjectContainer::LAYER_MARGIN;
    own = Rectangle{own.x - margin, own.y - margin, own.width + 2 * margin, own.height + 2 * margin};
    const PixelRect px = PixelRect::ofStageRect(m.transform(own), mViewport.x, mViewport.y, mScale)
                             .intersection(PixelRect{mViewport.x, mViewport.y, mViewport.w, mViewport.h});
    if (px.empty()) {
        layer.baked = true;
        return true;
    }
    const int w = px.width, h = px.height;
    SDL_Texture* target =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    if (SDL_SetRenderTarget(mRenderer, target) != 0) {
        SDL_DestroyTexture(target);
        return false;
    }
    const SDL_Rect savedViewport = mViewport;
    std::vector<PixelRect> savedClips = std::move(mClips);
    mViewport = {savedViewport.x - px.x, savedViewport.y - px.y, savedViewport.w, savedViewport.h};
    resetClip(SDL_Rect{0, 0, w, h});
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    const int callsBefore = mDrawCalls;
    const bool backgroundPending = std::exchange(mBackgroundPending, false);  // it belongs to the output
    content.renderContent(*this, m, state);
    mBackgroundPending = backgroundPending;
    mDrawCalls = callsBefore;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const int rc = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(mRenderer, previous);
    SDL_DestroyTexture(target);
    mViewport = savedViewport;
    mClips = std::move(savedClips);
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    } else {
        applyClip();
    }
    if (rc != 0) return false;
    // The target holds colours multiplied by their coverage; the picture keeps them straight.
    bool opaque = true;
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        opaque = false;
        if (a == 0) {
            p = 0;
            continue;
        }
        const auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
            straight(p & 0xFF);
    }
    layer.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!layer.texture) return false;
    SDL_UpdateTexture(layer.texture, nullptr, pixels.data(), w * 4);
    layer.rect = {px.x, px.y, w, h};
    layer.opaque = opaque;
    layer.baked = true;
    return true;
}

bool SdlRenderer::bakeRotation(Rotation& rot, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                               double degrees) {
    // The copy's corners turned about its top-left give the box the pre-rotated picture needs.
    const double rad = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double xs[4] = {0, dst.w * c, dst.w * c - dst.h * s, -dst.h * s};
    const double ys[4] = {0, dst.w * s, dst.w * s + dst.h * c, dst.h * c};
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    const int w = static_cast<int>(std::ceil(maxX - minX)) + 2,
              h = static_cast<int>(std::ceil(maxY - minY)) + 2;
    if (w > MAX_ROTATED_SIDE || h > MAX_ROTATED_SIDE) return false;
    if (rot.baked && (rot.bakedW != w || rot.bakedH != h)) {
        SDL_DestroyTexture(rot.baked);
        rot.baked = nullptr;
    }
    if (!rot.baked) {
        rot.baked = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!rot.baked) return false;
        rot.bakedW = w;
        rot.bakedH = h;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_RenderGetClipRect(mRenderer, &clip);
    if (SDL_SetRenderTarget(mRenderer, rot.baked) != 0) return false;
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    // Straight alpha is copied as it is, so drawing the copy later blends exactly like the original.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const SDL_FRect inner{static_cast<float>(1.0 - minX), static_cast<float>(1.0 - minY), dst.w, dst.h};
    const SDL_FPoint origin{0.0f, 0.0f};
    SDL_RenderCopyExF(mRenderer, tex, &src, &inner, degrees, &origin, SDL_FLIP_NONE);
    SDL_SetRenderTarget(mRenderer, previous);
    SDL_RenderSetClipRect(mRenderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(rot.baked, SDL_BLENDMODE_BLEND);
    rot.offsetX = static_cast<float>(minX - 1.0);
    rot.offsetY = static_cast<float>(minY - 1.0);
    rot.bakedAngle = rot.angle;
    rot.bakedDstW = rot.dstW;
    rot.bakedDstH = rot.dstH;
    return true;
}

void SdlRenderer::copy(SDL_Texture* tex, const SDL_Rect& src, const Rectangle& rect, const Matrix& m,
                       uint8_t r, uint8_t g, uint8_t b, float alpha, float lighten, uint64_t sourceUid,
                       OpaqueRows opaque) {
    if (clippedAway()) return;
    // Split the transform into scale, rotation and an optional mirror; skew (rare: a rotated child of a
    // non-uniformly scaled parent) is not representable and is dropped.
    const float sx = std::hypot(m.a, m.b);
    if (sx == 0.0f) return;
    const float sy = m.determinant() / sx;
    if (sy == 0.0f) return;
    const bool mirrored = sy < 0.0f;
    const Point origin = m.transform(Point{rect.x, mirrored ? rect.y + rect.height : rect.y});
    const SDL_FRect dst{mViewport.x + origin.x * mScale, mViewport.y + origin.y * mScale,
                        rect.width * sx * mScale, rect.height * std::fabs(sy) * mScale};
    const bool rotated = m.b != 0.0f || m.a < 0.0f;
    const double degrees = rotated ? std::atan2(m.b, m.a) * 180.0 / std::numbers::pi : 0.0;
    const auto a8 = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    if (a8 == 0) return;
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a8);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Texture* drawn = tex;
    SDL_FRect drawnRect = dst;
    bool turn = rotated || mirrored;
    bool nearest = false;
    bool preRotated = false;  // the pre-rotated copy has transparent corners
    if (rotated && !mirrored && sourceUid != 0) {
        Rotation& rot = mRotations[RotationKey{sourceUid, src.x, src.y, src.w, src.h}];
        const int angle = static_cast<int>(std::lround(degrees * 4.0));
        const int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
        const bool same = rot.angle == angle && rot.dstW == dw && rot.dstH == dh;
        rot.streak = same && rot.lastFrame >= mFrame - 1 ? rot.streak + (rot.lastFrame != mFrame) : 0;
        rot.angle = angle;
        rot.dstW = dw;
        rot.dstH = dh;
        rot.lastFrame = mFrame;
        const bool bakedFits =
            rot.baked && rot.bakedAngle == angle && rot.bakedDstW == dw && rot.bakedDstH == dh;
        if (bakedFits || (rot.streak >= 2 && bakeRotation(rot, tex, src, dst, degrees))) {
            drawn = rot.baked;
            preRotated = true;
            drawnRect = {dst.x + rot.offsetX, dst.y + rot.offsetY, static_cast<float>(rot.bakedW),
                         static_cast<float>(rot.bakedH)};
            turn = false;
            SDL_SetTextureColorMod(drawn, r, g, b);
            SDL_SetTextureAlphaMod(drawn, a8);
        } else {
            nearest = true;
        }
        if (mRotations.size() > 512) dropRotations();  // bounded; rebuilt as images come to rest again
    }
    // SDL places a copy at whole pixels, its size cut to whole pixels.
    const int wholeW = static_cast<int>(dst.w), wholeH = static_cast<int>(dst.h);
    if (!turn && drawn == tex && sourceUid != 0 && (wholeW != src.w || wholeH != src.h)) {
        if (SDL_Texture* scaled = scaledCopy(tex, src, wholeW, wholeH, sourceUid)) {
            drawn = scaled;
            drawnRect.w = static_cast<float>(wholeW);
            drawnRect.h = static_cast<float>(wholeH);
            SDL_SetTextureColorMod(drawn, r, g, b);
            SDL_SetTextureAlphaMod(drawn, a8);
        }
    }
    // An opaque picture at full opacity covers what is under it: a plain copy gives the same pixels.
    const bool upright = a8 == 255 && !turn && !preRotated;
    const bool plain = upright && src.h > 0 && opaque.top == 0 && opaque.bottom == src.h;
    if (plain) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (mBackgroundPending) {
        // An opaque copy over the whole output, unclipped, hides the background: it need not be drawn.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
        const int x0 = static_cast<int>(drawnRect.x), y0 = static_cast<int>(drawnRect.y);
        const bool covers =
            plain && mClips.size() == 1 && x0 <= 0 && y0 <= 0 && x0 + static_cast<int>(drawnRect.w) >= outW &&
            y0 + static_cast<int>(drawnRect.h) >= outH &&
            PixelRect{mViewport.x, mViewport.y, mViewport.w, mViewport.h} == PixelRect{0, 0, outW, outH};
        if (covers) {
            mBackgroundPending = false;
        } else {
            drawBackground();
        }
    }
    // The opaque middle of a 1:1 copy (from the source or its pre-scaled copy) in the copy's rows; kept two
    // rows clear of where a scaled copy blends in the rows around it. A copy that starts above or left of
    // the output is not split (SDL cuts its position to whole pixels towards zero).
    int bandTop = 0, bandBottom = 0;
    if (upright && !plain && lighten <= 0.0f && opaque.bottom > opaque.top && drawnRect.x >= 0.0f &&
        drawnRect.y >= 0.0f) {
        if (drawn == tex && wholeW == src.w && wholeH == src.h) {
            bandTop = opaque.top;
            bandBottom = opaque.bottom;
        } else if (drawn != tex) {
            const double k = static_cast<double>(wholeH) / src.h;
            bandTop = static_cast<int>(std::ceil(opaque.top * k)) + 2;
            bandBottom = static_cast<int>(std::floor(opaque.bottom * k)) - 2;
        }
        if (bandBottom - bandTop < 8) bandTop = bandBottom = 0;
    }
    const auto draw = [&] {
        if (!turn && bandBottom > bandTop) {
            // Blended top and bottom, plain middle.
            const SDL_Rect whole = drawn == tex ? src : SDL_Rect{0, 0, wholeW, wholeH};
            const int rows[4] = {0, bandTop, bandBottom, whole.h};
            for (int part = 0; part < 3; ++part) {
                if (rows[part + 1] <= rows[part]) continue;
                const SDL_Rect from{whole.x, whole.y + rows[part], whole.w, rows[part + 1] - rows[part]};
                const SDL_FRect to{drawnRect.x, drawnRect.y + static_cast<float>(rows[part]), drawnRect.w,
                                   static_cast<float>(from.h)};
                SDL_SetTextureBlendMode(drawn, part == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(mRenderer, drawn, &from, &to);
            }
            SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        } else if (!turn) {
            SDL_RenderCopyF(mRenderer, drawn, drawn == tex ? &src : nullptr, &drawnRect);
        } else {
            const SDL_FPoint center{0.0f, 0.0f};
            if (nearest) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
            SDL_RenderCopyExF(mRenderer, tex, &src, &dst, degrees, &center,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            if (nearest) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        ++mDrawCalls;
    };
    draw();
    if (plain) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    if (lighten > 0.0f) {
        // Brightening adds the texture's own colour scaled by the amount.
        const auto l8 = static_cast<uint8_t>(std::lround(std::clamp(lighten, 0.0f, 1.0f) * 255.0f));
        SDL_SetTextureColorMod(drawn, l8, l8, l8);
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_ADD);
        draw();
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::drawTexture(const Texture& texture, const Rectangle& rect, const Matrix& m, uint32_t tint,
                              const RenderState& state) {
    auto* src = dynamic_cast<SdlTextureSource*>(texture.source().get());
    if (!src) return;
    Rectangle pr = texture.pixelRegion();
    // Far below its native size an image is drawn from a halved copy (kept with the source): cheaper to
    // scale and free of the shimmer of skipped pixels.
    const float sx = std::hypot(m.a, m.b);
    const float sy = sx > 0.0f ? std::fabs(m.determinant()) / sx : 0.0f;
    const float dstW = rect.width * sx * mScale, dstH = rect.height * sy * mScale;
    for (int level = 0; level < 4 && pr.width >= 2.0f * dstW && pr.height >= 2.0f * dstH &&
                        pr.width >= 4.0f && pr.height >= 4.0f;
         ++level) {
        SdlTextureSource* half = src->halved();
        if (!half) break;
        src = half;
        pr = {pr.x / 2, pr.y / 2, pr.width / 2, pr.height / 2};
    }
    SDL_Texture* tex = src->textureFor(mRenderer, mId);
    if (!tex) return;
    const SDL_Rect srcRect{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                           static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    if (srcRect.w <= 0 || srcRect.h <= 0) return;
    copy(tex, srcRect, rect, m, channel(tint, 16, state.multiply), channel(tint, 8, state.multiply),
         channel(tint, 0, state.multiply), state.alpha, state.lighten, src->uid(), opaqueRows(*src, srcRect));
}

void SdlRenderer::drawRect(const Rectangle& rect, const Matrix& m, uint32_t color, const RenderState& state) {
    if (clippedAway()) return;
    drawBackground();
    const auto a8 = static_cast<uint8_t>(std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255.0f));
    if (a8 == 0) return;
    if (m.b == 0.0f && m.c == 0.0f && state.lighten <= 0.0f) {
        const Rectangle r = m.transform(rect);
        const SDL_FRect dst{mViewport.x + r.x * mScale, mViewport.y + r.y * mScale, r.width * mScale,
                            r.height * mScale};
        SDL_SetRenderDrawBlendMode(mRenderer, a8 == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(mRenderer, channel(color, 16, state.multiply),
                               channel(color, 8, state.multiply), channel(color, 0, state.multiply), a8);
        SDL_RenderFillRectF(mRenderer, &dst);
        ++mDrawCalls;
        return;
    }
    // Rotated: a baked plain rectangle drawn as a texture.
    drawShape(Shape{rect.width, rect.height, color, color, 0.0f}, m * Matrix{1, 0, 0, 1, rect.x, rect.y},
              state);
}

void SdlRenderer::drawShape(const Shape& shape, const Matrix& m, const RenderState& state) {
    if (shape.width <= 0.0f || shape.height <= 0.0f) return;
    if (const Baked* baked = mBaked.shape(shape, mScale))
        drawTexture(*baked->texture, Rectangle{0, 0, shape.width, shape.height}, m, 0xFFFFFF, state);
}

void SdlRenderer::drawHalo(const Texture& texture, const Rectangle& rect, const Matrix& m,
                           const Filter& filter, const RenderState& state) {
    auto* src = dynamic_cast<SdlTextureSource*>(texture.source().get());
    if (!src) return;
    const Baked* baked = mBaked.halo(texture, filter, mScale, [src](const auto& bake) {
        HaloMask halo;
        const int sw = src->pixelWidth(), sh = src->pixelHeight();
        src->readPixels([&](const uint8_t* pixels, int pitch) {
            halo = bake([&](int px, int py) -> uint8_t {
                if (px < 0 || py < 0 || px >= sw || py >= sh) return 0;
                const auto* row =
                    reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(py) * pitch);
                return static_cast<uint8_t>(row[px] >> 24);
            });
        });
        return halo;
    });
    if (!baked) return;
    auto* tex = baked->source->textureFor(mRenderer, mId);
    if (!tex) return;
    const HaloPlacement at =
        HaloPlacement::place(filter, rect, m, texture.width(), texture.height(), baked->pad);
    const SDL_Rect srcRect{0, 0, baked->source->pixelWidth(), baked->source->pixelHeight()};
    copy(tex, srcRect, at.rect, at.transform, channel(filter.color, 16, 1.0f), channel(filter.color, 8, 1.0f),
         channel(filter.color, 0, 1.0f), state.alpha * filter.alpha, 0.0f, baked->source->uid());
}

}  // namespace talvane
