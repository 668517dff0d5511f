// A display object showing a texture at its logical size (texture width / scale factor). Without a
// texture it has no size and draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class Image : public DisplayObject {
  public:
    explicit Image(std::shared_ptr<Texture> texture = nullptr);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Takes the new texture's size.
    void setTexture(std::shared_ptr<Texture> texture);
    // Multiplies the texture's colours (0xFFFFFF leaves them unchanged).
    uint32_t color() const { return mColor; }
    void setColor(uint32_t color);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const Matrix& m, const RenderState& state) override;
    void renderHalo(Renderer& renderer, const Matrix& m, const Filter& filter,
                    const RenderState& state) override;

  private:
    std::shared_ptr<Texture> mTexture;
    uint32_t mColor = 0xFFFFFF;
};

}  // namespace talvane
