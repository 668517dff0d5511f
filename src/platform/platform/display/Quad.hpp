// A rectangle of a given size in logical units: one solid colour, or a vertical gradient from a top colour
// to a bottom colour, optionally with round corners. Gradients and round shapes are baked by the renderer
// once per distinct shape and then drawn as a texture.
#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.hpp"

namespace talvane {

class Quad : public DisplayObject {
  public:
    Quad(float width, float height, uint32_t color = 0xFFFFFF);

    // The colour of a solid quad (also both gradient colours).
    uint32_t color() const { return mTop; }
    void setColor(uint32_t color);
    // A vertical gradient.
    void setGradient(uint32_t topColor, uint32_t bottomColor);
    uint32_t topColor() const { return mTop; }
    uint32_t bottomColor() const { return mBottom; }
    float cornerRadius() const { return mRadius; }
    void setCornerRadius(float radius);

    // The unscaled size, in the quad's own units.
    float rectWidth() const { return mWidth; }
    float rectHeight() const { return mHeight; }
    // Changes the unscaled size (width()/setWidth() work on the scaled size in the parent, as everywhere).
    void setRectSize(float width, float height);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const Matrix& m, const RenderState& state) override;

  private:
    float mWidth, mHeight;
    uint32_t mTop, mBottom;
    float mRadius = 0.0f;
};

}  // namespace talvane
