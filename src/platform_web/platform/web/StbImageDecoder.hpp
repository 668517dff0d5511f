// PNG (and other stb_image formats) files decoded into pixel sources. Images decoded here are the atlases,
// so their textures carry mipmaps.
#pragma once

#include "platform/display/ImageDecoder.hpp"

namespace talvane {

class StbImageDecoder : public ImageDecoder {
  public:
    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override;
};

}  // namespace talvane
