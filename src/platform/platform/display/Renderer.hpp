// What the display tree needs from a drawing backend. Coordinates handed in are logical units mapped to
// the stage by a matrix; only the backend knows pixels (pixelScale pixels per unit).
#pragma once

#include <cstdint>

#include "platform/display/Filter.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/RenderState.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class DisplayObjectContainer;

class Renderer {
  public:
    // A rectangle with a vertical gradient and optional round corners, all in logical units.
    struct Shape {
        float width = 0.0f;
        float height = 0.0f;
        uint32_t topColor = 0xFFFFFF;
        uint32_t bottomColor = 0xFFFFFF;
        float cornerRadius = 0.0f;
        bool operator==(const Shape&) const = default;
    };

    virtual ~Renderer() = default;

    // Pixels per logical unit on the current target.
    virtual float pixelScale() const = 0;
    // The texture stretched over `rect` (local units), placed by `m`; `tint` 0xRRGGBB multiplies its colours.
    virtual void drawTexture(const Texture& texture, const Rectangle& rect, const Matrix& m, uint32_t tint,
                             const RenderState& state) = 0;
    // A solid rectangle.
    virtual void drawRect(const Rectangle& rect, const Matrix& m, uint32_t color,
                          const RenderState& state) = 0;
    // A gradient or rounded rectangle at the local origin; backends bake each distinct shape once.
    virtual void drawShape(const Shape& shape, const Matrix& m, const RenderState& state) = 0;
    // A soft halo of the texture's shape in the filter's colour (glow, or drop shadow with its offset),
    // drawn where the texture would be drawn over `rect`.
    virtual void drawHalo(const Texture& texture, const Rectangle& rect, const Matrix& m,
                          const Filter& filter, const RenderState& state) = 0;

    // Limits drawing to `stageRect` (stage units, axis-aligned) within the clip already in force, until the
    // matching popClip. Pushes nest. A backend that cannot clip draws everything.
    virtual void pushClip(const Rectangle& /*stageRect*/) {}
    virtual void popClip() {}

    // Draws a container cached as a layer (see DisplayObjectContainer::setCacheAsLayer) from its kept
    // picture, making the picture first when it is missing or stale (drawing `layer.renderContent` into
    // it). False when this backend keeps no layer pictures or not for this draw: the caller then draws the
    // content directly.
    virtual bool drawLayer(DisplayObjectContainer& /*layer*/, const Matrix& /*m*/,
                           const RenderState& /*state*/) {
        return false;
    }
};

}  // namespace talvane
