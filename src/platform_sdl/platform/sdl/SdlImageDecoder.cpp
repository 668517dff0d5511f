// SDL_image decoding.
#include "platform/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include "platform/sdl/SdlTextureSource.hpp"

namespace talvane {

// Decodes image files into texture sources: decode() loads a surface, hands it to SdlTextureSource
// and passes on the release setting chosen here.
SdlImageDecoder::SdlImageDecoder(bool releasePixelsAfterUpload) : mRelease(releasePixelsAfterUpload) {
    IMG_Init(IMG_INIT_PNG);
}

// Returns null with the reason in `error` when either loading or conversion fails.
std::shared_ptr<TextureSource> SdlImageDecoder::decode(const std::string& path, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = std::string("cannot decode image: ") + IMG_GetError();
        return nullptr;
    }
    auto src = SdlTextureSource::adopt(s);
    if (!src) {
        error = std::string("cannot convert image: ") + SDL_GetError();
        return nullptr;
    }
    src->setReleaseAfterUpload(mRelease);
    return src;
}

}  // namespace talvane
