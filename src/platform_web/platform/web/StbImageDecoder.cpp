// stb_image decoding.
#include "platform/web/StbImageDecoder.hpp"

#include <stb/stb_image.h>

#include <cstring>

#include "platform/web/PixelSource.hpp"

namespace talvane {

// Loads an image file into a pixel source in three steps: stb_image decodes it to four channels,
// the bytes move into a vector, and PixelSource adopts that vector. Either failure returns null
// with the reason in error.
std::shared_ptr<TextureSource> StbImageDecoder::decode(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot decode image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return nullptr;
    }
    // Widened before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::memcpy(rgba.data(), data, rgba.size());
    stbi_image_free(data);
    auto source = PixelSource::adopt(w, h, std::move(rgba));
    if (!source) {
        error = "cannot use image " + path;
        return nullptr;
    }
    source->setMipmapped(true);
    return source;
}

}  // namespace talvane
