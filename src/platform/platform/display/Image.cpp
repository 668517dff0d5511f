// Textured display objects.
#include "platform/display/Image.hpp"

#include "platform/display/Renderer.hpp"

namespace talvane {

// Draws one shared texture, or nothing without one. Changing the texture or tint raises the redraw
// flag, and drawing, halo and bounds all start from the same local rectangle at the texture's
// logical size.
Image::Image(std::shared_ptr<Texture> texture) : mTexture(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    // Compares pointers, not pixels: setting the same texture object again asks for no redraw.
    if (texture == mTexture) return;
    mTexture = std::move(texture);
    markChanged();
}

void Image::setColor(uint32_t color) {
    // Masked before the comparison, so 0xFF00FF00 and 0x00FF00 count as the same tint.
    color &= 0xFFFFFFu;
    if (color == mColor) return;
    mColor = color;
    markChanged();
}

Rectangle Image::getBounds(const DisplayObject* targetSpace) const {
    const float w = mTexture ? mTexture->width() : 0.0f;
    const float h = mTexture ? mTexture->height() : 0.0f;
    return getTransformationMatrix(targetSpace).transform(Rectangle{0, 0, w, h});
}

void Image::render(Renderer& renderer, const Matrix& m, const RenderState& state) {
    if (!mTexture || mTexture->pixelRegion().isEmpty()) return;
    renderer.drawTexture(*mTexture, Rectangle{0, 0, mTexture->width(), mTexture->height()}, m, mColor, state);
}

void Image::renderHalo(Renderer& renderer, const Matrix& m, const Filter& filter, const RenderState& state) {
    if (!mTexture || mTexture->pixelRegion().isEmpty()) return;
    renderer.drawHalo(*mTexture, Rectangle{0, 0, mTexture->width(), mTexture->height()}, m, filter, state);
}

}  // namespace talvane
