// Nine-slice drawing: the slices are sub-textures cut once per texture and placed once per size.
#include "platform/controls/Scale9Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.hpp"

namespace talvane {

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, Scale9Grid grid) {
    setTexture(std::move(texture), grid);
}

void Scale9Image::setTexture(std::shared_ptr<Texture> texture, Scale9Grid grid) {
    const bool first = !mTexture && mWidth == 0.0f && mHeight == 0.0f;
    mTexture = std::move(texture);
    mGrid = grid;
    if (first && mTexture) {
        mWidth = mTexture->width();
        mHeight = mTexture->height();
    }
    slice();
    markChanged();
}

void Scale9Image::setColor(uint32_t color) {
    if (color == mColor) return;
    mColor = color;
    markChanged();
}

void Scale9Image::setRectSize(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    slice();
    markChanged();
}

void Scale9Image::slice() {
    for (auto& s : mSlices)
        s.reset();
    if (!mTexture) return;
    const float tw = mTexture->width(), th = mTexture->height();
    const float gl = std::min(mGrid.left, tw), gr = std::min(mGrid.right, tw - gl);
    const float gt = std::min(mGrid.top, th), gb = std::min(mGrid.bottom, th - gt);
    const float srcX[4] = {0, gl, tw - gr, tw};
    const float srcY[4] = {0, gt, th - gb, th};
    // Borders keep their size unless the target is smaller than both together.
    const float kx = gl + gr > mWidth && gl + gr > 0 ? mWidth / (gl + gr) : 1.0f;
    const float ky = gt + gb > mHeight && gt + gb > 0 ? mHeight / (gt + gb) : 1.0f;
    const float dstX[4] = {0, gl * kx, mWidth - gr * kx, mWidth};
    const float dstY[4] = {0, gt * ky, mHeight - gb * ky, mHeight};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int i = r * 3 + c;
            const Rectangle src{srcX[c], srcY[r], srcX[c + 1] - srcX[c], srcY[r + 1] - srcY[r]};
            const Rectangle dst{dstX[c], dstY[r], dstX[c + 1] - dstX[c], dstY[r + 1] - dstY[r]};
            if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
            mSlices[i] = Texture::fromTexture(mTexture, src);
            mTargets[i] = dst;
        }
    }
}

Rectangle Scale9Image::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transform(Rectangle{0, 0, mWidth, mHeight});
}

void Scale9Image::render(Renderer& renderer, const Matrix& m, const RenderState& state) {
    const float scale = renderer.pixelScale();
    if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d <= 0.0f || scale <= 0.0f) {
        for (int i = 0; i < 9; ++i)
            if (mSlices[i]) renderer.drawTexture(*mSlices[i], mTargets[i], m, mColor, state);
        return;
    }
    // Neighbouring slices must meet on the same whole pixel, or a hairline of what is below shows between
    // them. Each edge goes to its nearest pixel; position and size get a hundredth of a pixel more, since
    // the backend may cut both to whole pixels separately.
    const auto px = [&](float v, float k, float t) { return std::round((k * v + t) * scale); };
    for (int i = 0; i < 9; ++i) {
        if (!mSlices[i]) continue;
        const Rectangle& t = mTargets[i];
        const float l = px(t.left(), m.a, m.tx), r = px(t.right(), m.a, m.tx);
        const float top = px(t.top(), m.d, m.ty), b = px(t.bottom(), m.d, m.ty);
        if (r <= l || b <= top) continue;
        const Rectangle snapped{((l + 0.01f) / scale - m.tx) / m.a, ((top + 0.01f) / scale - m.ty) / m.d,
                                (r - l + 0.02f) / scale / m.a, (b - top + 0.02f) / scale / m.d};
        renderer.drawTexture(*mSlices[i], snapped, m, mColor, state);
    }
}

}  // namespace talvane
