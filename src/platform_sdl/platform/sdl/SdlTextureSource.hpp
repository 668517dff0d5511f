// Pixels kept as an SDL surface (ARGB8888, straight alpha) and uploaded to a renderer's texture the first
// time that renderer draws them. The surface stays, so halos can be baked from it and another renderer can
// upload it again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/display/TextureSource.hpp"

namespace talvane {

class SdlTextureSource : public TextureSource {
  public:
    // Takes ownership of `surface` (converted to ARGB8888 when it is in another format); null on failure.
    static std::shared_ptr<SdlTextureSource> adopt(SDL_Surface* surface);
    // A transparent ARGB8888 source of the given size; null when the size is not positive.
    static std::shared_ptr<SdlTextureSource> create(int width, int height);

    explicit SdlTextureSource(SDL_Surface* argbSurface);
    ~SdlTextureSource() override;

    int pixelWidth() const override { return mSurface->w; }
    int pixelHeight() const override { return mSurface->h; }
    SDL_Surface* surface() const { return mSurface; }
    // 0xAARRGGBB at (x, y); 0 outside.
    uint32_t pixel(int x, int y) const;

    // The same pixels at half the size (2 x 2 averaged), made on first use and kept; null for a 1-pixel side.
    // Drawing far below the native size starts from these, which is sharper and much cheaper in software.
    SdlTextureSource* halved();

    // The texture on `renderer` (identified by `rendererId`, see SdlRenderer), uploading on first use;
    // null when the upload fails.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererId);

  private:
    SDL_Surface* mSurface;
    SDL_Texture* mTexture = nullptr;
    std::shared_ptr<SdlTextureSource> mHalf;
    uint64_t mRendererId = 0;
};

}  // namespace talvane
