// Pixel sources and their lazy upload.
#include "platform/web/PixelSource.hpp"

#include <GLES3/gl3.h>

#include "platform/web/WebGlRenderer.hpp"

namespace talvane {

// Holds an image in memory and turns it into a GL texture on demand. The factories check the sizes
// before building, so the buffer holds exactly 4 bytes per pixel, which the pixel accessors and
// the upload rely on. textureFor caches one texture together with the context generation it
// belongs to, and a different generation makes it upload again from the kept pixels.
std::shared_ptr<PixelSource> PixelSource::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<PixelSource>(
        width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 0));
}

std::shared_ptr<PixelSource> PixelSource::adopt(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    return std::make_shared<PixelSource>(width, height, std::move(rgba));
}

std::shared_ptr<PixelSource> PixelSource::fromArgb(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) return nullptr;
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // Reorders to R, G, B, A bytes whatever the machine's byte order: 0x80FF4000 becomes FF,
        // 40, 00, 80.
        rgba[4 * i] = static_cast<uint8_t>(argb[i] >> 16);
        rgba[4 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgba[4 * i + 2] = static_cast<uint8_t>(argb[i]);
        rgba[4 * i + 3] = static_cast<uint8_t>(argb[i] >> 24);
    }
    return std::make_shared<PixelSource>(width, height, std::move(rgba));
}

PixelSource::PixelSource(int width, int height, std::vector<uint8_t> rgba)
    : mWidth(width), mHeight(height), mRgba(std::move(rgba)) {}

PixelSource::~PixelSource() {
    // A texture of a context that was lost or replaced is gone with it.
    if (mTexture && mGeneration == WebGlRenderer::currentGeneration()) glDeleteTextures(1, &mTexture);
}

uint32_t PixelSource::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // The row offset is computed in size_t, so a large image does not overflow int. The bytes are
    // then packed back in the order fromArgb takes them apart.
    const uint8_t* p = &mRgba[(static_cast<std::size_t>(y) * mWidth + x) * 4];
    return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void PixelSource::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    uint8_t* p = &mRgba[(static_cast<std::size_t>(y) * mWidth + x) * 4];
    p[0] = static_cast<uint8_t>(argb >> 16);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb);
    p[3] = static_cast<uint8_t>(argb >> 24);
}

unsigned PixelSource::textureFor(unsigned generation, bool canMipmap) {
    if (mTexture && mGeneration == generation) return mTexture;
    // The old name is dropped without a delete, since it belongs to another context where the
    // number could mean a different texture.
    mTexture = 0;
    mGeneration = generation;
    // Premultiplied, so linear filtering and mipmaps never bleed the colour of transparent pixels.
    std::vector<uint8_t> premultiplied(mRgba.size());
    for (std::size_t i = 0; i < mRgba.size(); i += 4) {
        const unsigned a = mRgba[i + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
        premultiplied[i] = static_cast<uint8_t>((mRgba[i] * a + 127) / 255);
        premultiplied[i + 1] = static_cast<uint8_t>((mRgba[i + 1] * a + 127) / 255);
        premultiplied[i + 2] = static_cast<uint8_t>((mRgba[i + 2] * a + 127) / 255);
        premultiplied[i + 3] = static_cast<uint8_t>(a);
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // mTexture is still 0 here, so the next call tries the upload again.
    if (!tex) return 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    // The flag is read only during an upload, so it has to be set before the first draw. Without
    // mipmaps the minifying filter must be plain linear, as a mipmap filter would leave the
    // texture incomplete.
    const bool mip = mMipmapped && canMipmap;
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps the opposite edge from being filtered in at the borders, and WebGL 1 requires
    // it for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mTexture = tex;
    return mTexture;
}

}  // namespace talvane
