// The pixels behind one or more textures, owned by the platform backend (an image, a rasterised text).
#pragma once

#include <cstdint>

namespace talvane {

class TextureSource {
  public:
    TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    virtual ~TextureSource() = default;

    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Unique for the life of the process, so caches keyed by it never confuse a new source with a dead one.
    uint64_t uid() const { return mUid; }

  private:
    uint64_t mUid;
};

}  // namespace talvane
