// Decodes PNG (and the other formats SDL_image reads) into surface-backed texture sources.
#pragma once

#include "platform/display/ImageDecoder.hpp"

namespace talvane {

class SdlImageDecoder : public ImageDecoder {
  public:
    // `releasePixelsAfterUpload`: the sources give their pixels up once a software renderer holds them
    // (see SdlTextureSource), for a program that draws with one renderer for its whole life.
    // Starts SDL_image's PNG reader here, so worker threads never race to start it.
    explicit SdlImageDecoder(bool releasePixelsAfterUpload = false);

    // Safe to call from several threads at once (each call reads its own file).
    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override;
    bool threadSafe() const override { return true; }

  private:
    bool mRelease;
};

}  // namespace talvane
