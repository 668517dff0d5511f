// Pixels kept as an SDL surface (ARGB8888, straight alpha) and uploaded to a renderer's texture the first
// time that renderer draws them. By default the surface stays, so halos can be baked from it and another
// renderer can upload it again. A source made to release its pixels gives the surface up once it is
// uploaded to a software renderer, whose texture then holds the only copy (read back by locking it); such a
// source can be drawn by that one renderer only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/TextureSource.hpp"

namespace talvane {

class SdlTextureSource : public TextureSource {
  public:
    // Takes ownership of `surface` (converted to ARGB8888 when it is in another format; RGBA pixels are
    // turned in place); null on failure.
    static std::shared_ptr<SdlTextureSource> adopt(SDL_Surface* surface);
    // A transparent ARGB8888 source of the given size; null when the size is not positive.
    static std::shared_ptr<SdlTextureSource> create(int width, int height);

    explicit SdlTextureSource(SDL_Surface* argbSurface);
    ~SdlTextureSource() override;

    int pixelWidth() const override { return mWidth; }
    int pixelHeight() const override { return mHeight; }
    // The pixels while this source holds them; null once released to the texture.
    SDL_Surface* surface() const { return mSurface; }
    // 0xAARRGGBB at (x, y); 0 outside or when the pixels cannot be read.
    uint32_t pixel(int x, int y) const;
    // Calls `read` with the ARGB8888 rows (and the bytes per row) from the surface, or from the texture
    // once the surface is released; false, without calling, when neither can be read.
    bool readPixels(const std::function<void(const uint8_t* pixels, int pitch)>& read) const;

    // Whether the surface is given up after the upload to a software renderer (see above).
    void setReleaseAfterUpload(bool release) { mReleaseAfterUpload = release; }
    bool releasesAfterUpload() const { return mReleaseAfterUpload; }

    // The same pixels at half the size (2 x 2 averaged), made on first use and kept; null for a 1-pixel side.
    // Drawing far below the native size starts from these, which is sharper and much cheaper in software.
    SdlTextureSource* halved();

    // The texture on `renderer` (identified by `rendererId`, see SdlRenderer), uploading on first use;
    // null when the upload fails or the pixels went to another renderer's texture.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererId);

  private:
    SDL_Surface* mSurface;
    // The surface that owns mSurface's pixels when mSurface is a header over another surface's memory.
    SDL_Surface* mPixelOwner = nullptr;
    int mWidth = 0, mHeight = 0;
    SDL_Texture* mTexture = nullptr;
    std::shared_ptr<SdlTextureSource> mHalf;
    uint64_t mRendererId = 0;
    bool mReleaseAfterUpload = false;
    bool mStreaming = false;  // mTexture can be locked to read its pixels
};

}  // namespace talvane
