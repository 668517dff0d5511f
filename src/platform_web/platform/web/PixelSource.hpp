// Pixels kept in memory (straight-alpha RGBA, rows from the top) and uploaded as a WebGL texture the first
// time a renderer draws them. The pixels stay, so halos can be baked from them and a lost WebGL context can
// upload them again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/TextureSource.hpp"

namespace talvane {

class PixelSource : public TextureSource {
  public:
    // A transparent source of the given size; null when a size is not positive.
    static std::shared_ptr<PixelSource> create(int width, int height);
    // Takes `rgba` (width * height * 4 bytes); null when the sizes do not match.
    static std::shared_ptr<PixelSource> adopt(int width, int height, std::vector<uint8_t> rgba);
    // From 0xAARRGGBB pixels, width * height of them; null when the sizes do not match.
    static std::shared_ptr<PixelSource> fromArgb(int width, int height, const std::vector<uint32_t>& argb);

    PixelSource(int width, int height, std::vector<uint8_t> rgba);
    ~PixelSource() override;

    int pixelWidth() const override { return mWidth; }
    int pixelHeight() const override { return mHeight; }
    // 0xAARRGGBB at (x, y); 0 outside.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    const std::vector<uint8_t>& rgba() const { return mRgba; }

    // Whether the texture should carry mipmaps (images drawn well below their size: the atlases).
    void setMipmapped(bool on) { mMipmapped = on; }
    bool mipmapped() const { return mMipmapped; }

    // The texture in the context of `generation` (WebGlRenderer's), uploading premultiplied on first use;
    // 0 when the upload fails. `canMipmap`: the context makes mipmaps of any size (WebGL 2).
    unsigned textureFor(unsigned generation, bool canMipmap);

  private:
    int mWidth, mHeight;
    std::vector<uint8_t> mRgba;
    unsigned mTexture = 0;
    unsigned mGeneration = 0;
    bool mMipmapped = false;
};

}  // namespace talvane
