// Software rendering onto a memory surface.
#include "platform/sdl/OffscreenCanvas.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextEngine.hpp"

namespace talvane {

// Draws a stage into a memory surface and reads the result back. The constructor builds a chain of
// surface, SDL software renderer and SdlRenderer, and stops at the first failure with the reason
// in `error`. Calls then go through that chain: render() draws, and pixel() and picture() read the
// surface's memory directly.
struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<SdlTextEngine> text;
    std::string error;
    float scale = 1.0f;

    ~Impl() {
        // Torn down in reverse order of creation: the wrapper uses the SDL renderer, which in turn
        // draws into the surface.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(int pixelWidth, int pixelHeight, float stageWidth,
                                 const std::string& fontDir)
    : mImpl(std::make_unique<Impl>()) {
    // Sizes below 1 are raised to 1, so pixelWidth() can differ from the requested width.
    mImpl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pixelWidth), std::max(1, pixelHeight), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!mImpl->surface) {
        mImpl->error = std::string("cannot make the canvas surface: ") + SDL_GetError();
        return;
    }
    mImpl->sdl = SDL_CreateSoftwareRenderer(mImpl->surface);
    if (!mImpl->sdl) {
        mImpl->error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    // 640 pixels for a stage of 320 units give a scale of 2; a stage width of 0 or less gives 1.
    mImpl->scale = stageWidth > 0 ? mImpl->surface->w / stageWidth : 1.0f;
    mImpl->renderer = std::make_unique<SdlRenderer>(mImpl->sdl);
    mImpl->renderer->setViewport(SDL_Rect{0, 0, mImpl->surface->w, mImpl->surface->h}, mImpl->scale);
    if (!fontDir.empty()) {
        mImpl->text = SdlTextEngine::shared(fontDir);
        mImpl->text->setPixelScale(mImpl->scale);
        // A font failure makes ok() false but leaves the renderer in place, so render() still
        // draws.
        if (!mImpl->text->ok()) mImpl->error = mImpl->text->lastError();
    }
}

OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::ok() const {
    return mImpl->renderer != nullptr && mImpl->error.empty();
}
const std::string& OffscreenCanvas::error() const {
    return mImpl->error;
}
int OffscreenCanvas::pixelWidth() const {
    return mImpl->surface ? mImpl->surface->w : 0;
}
int OffscreenCanvas::pixelHeight() const {
    return mImpl->surface ? mImpl->surface->h : 0;
}
float OffscreenCanvas::pixelScale() const {
    return mImpl->scale;
}
// Valid only if the constructor got as far as making the renderer.
Renderer& OffscreenCanvas::renderer() {
    return *mImpl->renderer;
}
int OffscreenCanvas::drawCalls() const {
    return mImpl->renderer ? mImpl->renderer->drawCalls() : 0;
}
std::size_t OffscreenCanvas::bakedCount() const {
    return mImpl->renderer ? mImpl->renderer->bakedCount() : 0;
}

void OffscreenCanvas::setViewport(int x, int y, int width, int height) {
    mImpl->renderer->setViewport(SDL_Rect{x, y, width, height}, mImpl->scale);
}

bool OffscreenCanvas::render(Stage& stage, bool force) {
    if (!mImpl->renderer) return false;
    const bool drew = mImpl->renderer->renderStage(stage, force);
    // Presenting flushes the drawing commands SDL has queued, so the surface holds the finished
    // frame when it is read.
    if (drew) SDL_RenderPresent(mImpl->sdl);
    return drew;
}

// Returns 0 outside the canvas or without a surface, which looks the same as a fully transparent
// black pixel.
uint32_t OffscreenCanvas::pixel(int x, int y) const {
    SDL_Surface* s = mImpl->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // The pitch is in bytes, so the row is found on a byte pointer before x counts whole 32-bit
    // pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

Picture OffscreenCanvas::picture() const {
    SDL_Surface* s = mImpl->surface;
    if (!s) return {};
    Picture p(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            p.setPixel(x, y, pixel(x, y));
    return p;
}

// Renders the given object anew instead of copying the canvas. Without a renderer it passes on the
// constructor's error.
std::optional<Picture> OffscreenCanvas::screenshot(DisplayObject& object, std::string& error) {
    if (!mImpl->renderer) {
        error = mImpl->error;
        return std::nullopt;
    }
    return mImpl->renderer->renderToPicture(object, error);
}

}  // namespace talvane
