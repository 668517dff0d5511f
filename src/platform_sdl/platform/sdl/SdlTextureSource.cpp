// Surface-backed texture sources with lazy upload.
#include "platform/sdl/SdlTextureSource.hpp"

#include "platform/sdl/SdlRenderer.hpp"

namespace talvane {

std::shared_ptr<SdlTextureSource> SdlTextureSource::adopt(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && surface->pitch % 4 == 0 &&
        SDL_LockSurface(surface) == 0) {
        // A PNG's RGBA: red and blue change places where they lie, and an ARGB8888 surface header is put
        // over the same pixels (no second picture in memory, no second pass over fresh pages).
        auto* px = static_cast<uint32_t*>(surface->pixels);
        const std::size_t perRow = static_cast<std::size_t>(surface->pitch) / 4;
        for (int y = 0; y < surface->h; ++y) {
            uint32_t* row = px + static_cast<std::size_t>(y) * perRow;
            for (int x = 0; x < surface->w; ++x) {
                const uint32_t p = row[x];
                row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        SDL_UnlockSurface(surface);
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                               surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (view) {
            auto src = std::make_shared<SdlTextureSource>(view);
            src->mPixelOwner = surface;
            return src;
        }
        SDL_FreeSurface(surface);
        return nullptr;
    }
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

SdlTextureSource::SdlTextureSource(SDL_Surface* argbSurface)
    : mSurface(argbSurface), mWidth(argbSurface->w), mHeight(argbSurface->h) {}

SdlTextureSource::~SdlTextureSource() {
    // A texture dies with its renderer; destroy it here only while that renderer lives.
    if (mTexture && SdlRenderer::isAlive(mRendererId)) SDL_DestroyTexture(mTexture);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mPixelOwner) SDL_FreeSurface(mPixelOwner);
}

bool SdlTextureSource::readPixels(const std::function<void(const uint8_t*, int)>& read) const {
    if (mSurface) {
        read(static_cast<const uint8_t*>(mSurface->pixels), mSurface->pitch);
        return true;
    }
    // Only a streaming texture can be locked, and its pointer is dead once its renderer is gone,
    // so both are checked before locking.
    if (!mTexture || !mStreaming || !SdlRenderer::isAlive(mRendererId)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer hands out its own copy of the pixels, as they were uploaded.
    if (SDL_LockTexture(mTexture, nullptr, &pixels, &pitch) != 0) return false;
    read(static_cast<const uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(mTexture);
    return true;
}

uint32_t SdlTextureSource::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    uint32_t out = 0;
    readPixels([&](const uint8_t* pixels, int pitch) {
        // The pitch is in bytes and may exceed width * 4, so the row is found before casting to
        // 32-bit pixels. If nothing can be read, the callback never runs and 0 remains.
        out = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch)[x];
    });
    return out;
}

SdlTextureSource* SdlTextureSource::halved() {
    if (mHalf) return mHalf.get();
    // Integer division drops the last column or row of an odd size: 5 x 3 becomes 2 x 1. This also
    // keeps 2 * y + 1 and 2 * x + 1 within the source.
    const int w = mWidth / 2, h = mHeight / 2;
    if (w < 1 || h < 1) return nullptr;
    auto half = create(w, h);
    if (!half) return nullptr;
    SDL_Surface* d = half->mSurface;
    const bool read = readPixels([&](const uint8_t* pixels, int pitch) {
        for (int y = 0; y < h; ++y) {
            const auto* r0 =
                reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(2 * y) * pitch);
            const auto* r1 =
                reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(2 * y + 1) * pitch);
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
                // One opaque red pixel among three clear ones gives a = 255 and rr = 65025, so
                // alpha is 257 / 4 = 64 and red stays 255: 0x40FF0000. Four clear pixels take the
                // zero branch, which avoids dividing by zero.
                out[x] = a == 0 ? 0u : (((a + 2) / 4) << 24) | ((rr / a) << 16) | ((gg / a) << 8) | (bb / a);
            }
        }
    });
    if (!read) return nullptr;
    // The smaller copy follows the same release rule when it is uploaded in turn.
    half->mReleaseAfterUpload = mReleaseAfterUpload;
    mHalf = std::move(half);
    return mHalf.get();
}

SDL_Texture* SdlTextureSource::textureFor(SDL_Renderer* renderer, uint64_t rendererId) {
    if (mTexture && mRendererId == rendererId) return mTexture;
    if (!mSurface) return nullptr;  // released to another renderer's texture
    if (mTexture && SdlRenderer::isAlive(mRendererId)) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mStreaming = false;
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (mReleaseAfterUpload && software) {
        // A streaming texture can be locked later to read the pixels back.
        mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mWidth,
                                     mHeight);
        if (mTexture && SDL_UpdateTexture(mTexture, nullptr, mSurface->pixels, mSurface->pitch) != 0) {
            SDL_DestroyTexture(mTexture);
            mTexture = nullptr;
        }
        mStreaming = mTexture != nullptr;
    } else {
        mTexture = SDL_CreateTextureFromSurface(renderer, mSurface);
    }
    mRendererId = rendererId;
    if (mStreaming) {
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
        if (mPixelOwner) SDL_FreeSurface(mPixelOwner);
        mPixelOwner = nullptr;
    }
    if (mTexture) {
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(mTexture, SDL_ScaleModeLinear);
    }
    return mTexture;
}

}  // namespace talvane
