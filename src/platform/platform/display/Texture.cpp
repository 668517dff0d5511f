// Texture regions.
#include "platform/display/Texture.hpp"

#include <algorithm>

namespace talvane {

namespace {

// Builds textures as pixel rectangles over a shared source. Both constructors pass the scale
// through sanitizeScale, which turns NaN and values up to 1e-6 into 1, because the logical size is
// a division by it.
float sanitizeScale(float s) {
    return s > 1e-6f ? s : 1.0f;
}

// The far edges are clamped from the near ones, so a size never goes negative: x 90 and width 30
// against w 100 give 90 and 10.
Rectangle clip(const Rectangle& r, float w, float h) {
    const float l = std::clamp(r.x, 0.0f, w);
    const float t = std::clamp(r.y, 0.0f, h);
    const float rt = std::clamp(r.x + std::max(0.0f, r.width), l, w);
    const float b = std::clamp(r.y + std::max(0.0f, r.height), t, h);
    return {l, t, rt - l, b - t};
}

}  // namespace

Texture::Texture(std::shared_ptr<TextureSource> source, float scale)
    : mSource(std::move(source)), mScale(sanitizeScale(scale)) {
    if (mSource)
        mRegion = {0, 0, static_cast<float>(mSource->pixelWidth()),
                   static_cast<float>(mSource->pixelHeight())};
}

Texture::Texture(std::shared_ptr<TextureSource> source, const Rectangle& pixelRegion, float scale)
    : mSource(std::move(source)), mScale(sanitizeScale(scale)) {
    if (mSource)
        mRegion = clip(pixelRegion, static_cast<float>(mSource->pixelWidth()),
                       static_cast<float>(mSource->pixelHeight()));
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent,
                                              const Rectangle& region) {
    if (!parent) return nullptr;
    const float s = parent->mScale;
    Rectangle px{region.x * s, region.y * s, region.width * s, region.height * s};
    // Clipping happens before the parent's origin is added, which keeps the child inside the
    // parent rather than merely inside the source.
    px = clip(px, parent->mRegion.width, parent->mRegion.height);
    px.x += parent->mRegion.x;
    px.y += parent->mRegion.y;
    return std::make_shared<Texture>(parent->mSource, px, s);
}

}  // namespace talvane
