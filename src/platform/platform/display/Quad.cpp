// Solid, gradient and rounded rectangles.
#include "platform/display/Quad.hpp"

#include <algorithm>

#include "platform/display/Renderer.hpp"

namespace talvane {

// Solid and gradient rectangles share one state: a size, a top and bottom colour and a corner
// radius. Sizes and radius are clamped to zero or more and colours masked to 24 bits before they
// are stored, so the setters compare normalised values and call markChanged() only on a real
// difference. render() then picks the drawing call from that state.
Quad::Quad(float width, float height, uint32_t color)
    : mWidth(std::max(0.0f, width)),
      mHeight(std::max(0.0f, height)),
      mTop(color & 0xFFFFFFu),
      mBottom(color & 0xFFFFFFu) {}

void Quad::setColor(uint32_t color) {
    setGradient(color, color);
}

void Quad::setGradient(uint32_t topColor, uint32_t bottomColor) {
    topColor &= 0xFFFFFFu;
    bottomColor &= 0xFFFFFFu;
    // Compared after masking, so 0xFF112233 on a quad already coloured 0x112233 causes no redraw.
    if (topColor == mTop && bottomColor == mBottom) return;
    mTop = topColor;
    mBottom = bottomColor;
    markChanged();
}

void Quad::setCornerRadius(float radius) {
    radius = std::max(0.0f, radius);
    if (radius == mRadius) return;
    mRadius = radius;
    markChanged();
}

void Quad::setRectSize(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    markChanged();
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transform(Rectangle{0, 0, mWidth, mHeight});
}

void Quad::render(Renderer& renderer, const Matrix& m, const RenderState& state) {
    if (mWidth <= 0.0f || mHeight <= 0.0f) return;
    // Only a plain, square-cornered fill takes drawRect(); a gradient or any positive radius goes
    // through drawShape().
    if (mTop == mBottom && mRadius <= 0.0f)
        renderer.drawRect(Rectangle{0, 0, mWidth, mHeight}, m, mTop, state);
    else
        renderer.drawShape(Renderer::Shape{mWidth, mHeight, mTop, mBottom, mRadius}, m, state);
}

}  // namespace talvane
