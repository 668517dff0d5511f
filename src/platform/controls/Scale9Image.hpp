// A skin texture drawn at any size by nine slices: the grid's borders keep their size, the rest stretches.
// A size smaller than the borders squeezes them proportionally. Slices of no size cost no draw call.
#pragma once

#include <memory>

#include "platform/controls/Scale9Grid.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class Scale9Image : public DisplayObject {
  public:
    // A null texture draws nothing but still has its set size (so layout does not depend on the skin).
    Scale9Image(std::shared_ptr<Texture> texture, Scale9Grid grid);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    void setTexture(std::shared_ptr<Texture> texture, Scale9Grid grid);
    // Multiplies the skin's colours (0xFFFFFF leaves them).
    void setColor(uint32_t color);
    uint32_t color() const { return mColor; }

    // The drawn size in own units (the texture's size until set).
    float rectWidth() const { return mWidth; }
    float rectHeight() const { return mHeight; }
    void setRectSize(float width, float height);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const Matrix& m, const RenderState& state) override;

  private:
    void slice();

    std::shared_ptr<Texture> mTexture;
    Scale9Grid mGrid;
    uint32_t mColor = 0xFFFFFF;
    float mWidth = 0.0f, mHeight = 0.0f;
    // The nine source regions (row by row) and where each lands, made once per texture or size change.
    std::shared_ptr<Texture> mSlices[9];
    Rectangle mTargets[9];
};

}  // namespace talvane
