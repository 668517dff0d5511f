// Turns an image file into a texture source; the platform backend provides it (PNG through SDL_image).
#pragma once

#include <memory>
#include <string>

#include "platform/display/TextureSource.hpp"

namespace talvane {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Null with a readable reason in `error` when the file cannot be read or decoded.
    virtual std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) = 0;
    // Whether decode may run on several threads at once; stores then decode on worker threads.
    virtual bool threadSafe() const { return false; }
};

}  // namespace talvane
