// Decodes PNG (and the other formats SDL_image reads) into surface-backed texture sources.
#pragma once

#include "platform/display/ImageDecoder.hpp"

namespace talvane {

class SdlImageDecoder : public ImageDecoder {
  public:
    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override;
};

}  // namespace talvane
