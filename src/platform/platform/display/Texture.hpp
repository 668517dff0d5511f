// A rectangular region of a texture source with a scale factor: a 640-pixel-wide region at factor 2
// measures 320 logical units. Sub-textures share their parent's source.
#pragma once

#include <memory>

#include "platform/display/Rectangle.hpp"
#include "platform/display/TextureSource.hpp"

namespace talvane {

class Texture {
  public:
    // The whole source at the given scale factor (pixels per logical unit; at least a tiny positive value).
    Texture(std::shared_ptr<TextureSource> source, float scale = 1.0f);
    // A region of the source, in pixels, clipped to the source.
    Texture(std::shared_ptr<TextureSource> source, const Rectangle& pixelRegion, float scale);

    // A region of `parent` given in the parent's logical units, clipped to the parent; null without a parent.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent,
                                                const Rectangle& region);

    // Size in logical units.
    float width() const { return mRegion.width / mScale; }
    float height() const { return mRegion.height / mScale; }
    float scale() const { return mScale; }
    const Rectangle& pixelRegion() const { return mRegion; }
    const std::shared_ptr<TextureSource>& source() const { return mSource; }

  private:
    std::shared_ptr<TextureSource> mSource;
    Rectangle mRegion;
    float mScale;
};

}  // namespace talvane
