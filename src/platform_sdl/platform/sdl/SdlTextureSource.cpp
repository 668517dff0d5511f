// Surface-backed texture sources with lazy upload.
#include "platform/sdl/SdlTextureSource.hpp"

#include "platform/sdl/SdlRenderer.hpp"

namespace talvane {

std::shared_ptr<SdlTextureSource> SdlTextureSource::adopt(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::make_shared<SdlTextureSource>(surface);
}

std::shared_ptr<SdlTextureSource> SdlTextureSource::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::make_shared<SdlTextureSource>(s);
}

SdlTextureSource::SdlTextureSource(SDL_Surface* argbSurface) : mSurface(argbSurface) {}

SdlTextureSource::~SdlTextureSource() {
    // A texture dies with its renderer; destroy it here only while that renderer lives.
    if (mTexture && SdlRenderer::isAlive(mRendererId)) SDL_DestroyTexture(mTexture);
    SDL_FreeSurface(mSurface);
}

uint32_t SdlTextureSource::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) return 0;
    const auto* row =
        static_cast<const uint8_t*>(mSurface->pixels) + static_cast<std::ptrdiff_t>(y) * mSurface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

SdlTextureSource* SdlTextureSource::halved() {
    if (mHalf) return mHalf.get();
    const int w = mSurface->w / 2, h = mSurface->h / 2;
    if (w < 1 || h < 1) return nullptr;
    mHalf = create(w, h);
    if (!mHalf) return nullptr;
    SDL_Surface* d = mHalf->mSurface;
    for (int y = 0; y < h; ++y) {
        const auto* r0 =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mSurface->pixels) +
                                              static_cast<std::ptrdiff_t>(2 * y) * mSurface->pitch);
        const auto* r1 =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mSurface->pixels) +
                                              static_cast<std::ptrdiff_t>(2 * y + 1) * mSurface->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * d->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
            // Average colour weighted by alpha, so transparent neighbours do not darken edges.
            uint32_t a = 0, rr = 0, gg = 0, bb = 0;
            for (uint32_t q : p) {
                const uint32_t qa = q >> 24;
                a += qa;
                rr += ((q >> 16) & 0xFF) * qa;
                gg += ((q >> 8) & 0xFF) * qa;
                bb += (q & 0xFF) * qa;
            }
            out[x] = a == 0 ? 0u : (((a + 2) / 4) << 24) | ((rr / a) << 16) | ((gg / a) << 8) | (bb / a);
        }
    }
    return mHalf.get();
}

SDL_Texture* SdlTextureSource::textureFor(SDL_Renderer* renderer, uint64_t rendererId) {
    if (mTexture && mRendererId == rendererId) return mTexture;
    if (mTexture && SdlRenderer::isAlive(mRendererId)) SDL_DestroyTexture(mTexture);
    mTexture = SDL_CreateTextureFromSurface(renderer, mSurface);
    mRendererId = rendererId;
    if (mTexture) {
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(mTexture, SDL_ScaleModeLinear);
    }
    return mTexture;
}

}  // namespace talvane
