// Text layout (auto-size, alignment, shrink to fit) and the cached text picture.
#include "platform/display/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.hpp"

namespace talvane {

// Text is laid out and drawn through two caches that are filled on demand. Setters store a
// normalised value and drop the caches it affects; updateLayout() then measures with the installed
// engine when a size, bounds or drawing is next asked for. render() takes the font size and text
// position from that layout and rasterises again only if its picture is out of date. With no
// engine installed the layout still yields a box, but nothing is drawn.
TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     uint32_t color, bool bold)
    : mText(std::move(text)),
      mFontName(std::move(fontName)),
      mFontSize(std::max(0.5f, fontSize)),
      mColor(color & 0xFFFFFFu),
      mBold(bold),
      mBoxW(std::max(0.0f, width)),
      mBoxH(std::max(0.0f, height)) {}

void TextField::styleChanged() {
    mLayoutValid = false;
    mRasterValid = false;
    markChanged();
}

void TextField::setText(std::string text) {
    if (text == mText) return;
    mText = std::move(text);
    styleChanged();
}

void TextField::setFontName(std::string name) {
    if (name == mFontName) return;
    mFontName = std::move(name);
    styleChanged();
}

void TextField::setFontSize(float size) {
    size = std::max(0.5f, size);
    if (size == mFontSize) return;
    mFontSize = size;
    styleChanged();
}

void TextField::setColor(uint32_t color) {
    color &= 0xFFFFFFu;
    if (color == mColor) return;
    mColor = color;
    // Colour does not affect measurements, so only the picture is dropped and the layout stays
    // valid.
    mRasterValid = false;
    markChanged();
}

void TextField::setBold(bool bold) {
    if (bold == mBold) return;
    mBold = bold;
    styleChanged();
}

void TextField::setHAlign(HAlign a) {
    if (a == mHAlign) return;
    mHAlign = a;
    styleChanged();
}

void TextField::setVAlign(VAlign a) {
    if (a == mVAlign) return;
    mVAlign = a;
    styleChanged();
}

void TextField::setAutoSize(TextAutoSize mode) {
    if (mode == mAutoSize) return;
    // Sides that stop auto-sizing keep the size they had.
    if (mLayoutValid || TextEngine::current()) {
        // Must run before mAutoSize changes, because boxWidth() and boxHeight() lay out under the
        // mode in force. A field that had grown to 80 units wide thus stays 80 wide once it stops
        // following its text.
        mBoxW = boxWidth();
        mBoxH = boxHeight();
    }
    mAutoSize = mode;
    styleChanged();
}

void TextField::setAutoScale(bool on) {
    if (on == mAutoScale) return;
    mAutoScale = on;
    styleChanged();
}

void TextField::setWidth(float v) {
    // The argument is a size in the parent, so the scale is divided out: 100 at a scale of -2
    // gives a box 50 wide. A zero scale is treated as 1 to avoid dividing by zero.
    v = std::max(0.0f, v / (scaleX() != 0.0f ? std::fabs(scaleX()) : 1.0f));
    if (v == mBoxW) return;
    mBoxW = v;
    styleChanged();
}

void TextField::setHeight(float v) {
    v = std::max(0.0f, v / (scaleY() != 0.0f ? std::fabs(scaleY()) : 1.0f));
    if (v == mBoxH) return;
    mBoxH = v;
    styleChanged();
}

// Const so that the getters can call it; its results live in mutable members. The layout is redone
// after a style change or when the engine's generation differs from the one it was made for.
// Generation 0 stands for no engine, so installing the first one later triggers a new layout.
void TextField::updateLayout() const {
    TextEngine* engine = TextEngine::current();
    const unsigned gen = engine ? engine->generation() : 0;
    if (mLayoutValid && gen == mLayoutGeneration) return;
    mLayoutValid = true;
    mLayoutGeneration = gen;

    const bool autoW = mAutoSize == TextAutoSize::Horizontal || mAutoSize == TextAutoSize::BothDirections;
    const bool autoH = mAutoSize == TextAutoSize::Vertical || mAutoSize == TextAutoSize::BothDirections;
    float size = mFontSize;
    TextEngine::Size block;
    if (engine && !mText.empty()) {
        block = engine->measure(mText, mFontName, mBold, size);
        const float availW = mBoxW - 2 * PADDING;
        const float availH = mBoxH - 2 * PADDING;
        const auto fits = [&](const TextEngine::Size& b) {
            // Auto-sized sides count as fitting, since the box follows the text there. The small
            // tolerance keeps float rounding from shrinking text that fits exactly.
            return (autoW || b.width <= availW + 1e-3f) && (autoH || b.height <= availH + 1e-3f);
        };
        if (mAutoScale && !fits(block)) {
            // Jump close to the fitting size by proportion, then step down in half units until it fits.
            float ratio = 1.0f;
            if (!autoW && block.width > 0) ratio = std::min(ratio, std::max(0.0f, availW) / block.width);
            if (!autoH && block.height > 0) ratio = std::min(ratio, std::max(0.0f, availH) / block.height);
            // Rounds down to a half unit. With 100 units available, a block 130 wide at size 12
            // gives 12 * 0.77 = 9.23, hence size 9.
            size = std::max(1.0f, std::floor(size * ratio * 2.0f) / 2.0f);
            block = engine->measure(mText, mFontName, mBold, size);
            // Measured sizes need not scale in exact proportion to the font size, so the estimate
            // is checked and lowered as needed. The loop stops at size 1 even if the text is still
            // too large.
            while (size > 1.0f && !fits(block)) {
                size = std::max(1.0f, size - 0.5f);
                block = engine->measure(mText, mFontName, mBold, size);
            }
        }
    }
    mUsedFontSize = size;
    // An auto-sized side of an empty text is just the padding, 4 units.
    mLayoutW = autoW ? block.width + 2 * PADDING : mBoxW;
    mLayoutH = autoH ? block.height + 2 * PADDING : mBoxH;

    float bx = PADDING, by = PADDING;
    switch (mHAlign) {
        case HAlign::Left:
            break;
        case HAlign::Center:
            // Centring ignores the padding, and a block larger than the box overhangs equally on
            // both sides. In a box 100 wide, a block 60 wide starts at 20 when centred and at 100
            // - 2 - 60 = 38 when right-aligned.
            bx = (mLayoutW - block.width) / 2.0f;
            break;
        case HAlign::Right:
            bx = mLayoutW - PADDING - block.width;
            break;
    }
    switch (mVAlign) {
        case VAlign::Top:
            break;
        case VAlign::Center:
            by = (mLayoutH - block.height) / 2.0f;
            break;
        case VAlign::Bottom:
            by = mLayoutH - PADDING - block.height;
            break;
    }
    mTextRect = {bx, by, block.width, block.height};
}

float TextField::effectiveFontSize() const {
    updateLayout();
    return mUsedFontSize;
}

Rectangle TextField::textBounds() const {
    updateLayout();
    return mTextRect;
}

float TextField::boxWidth() const {
    updateLayout();
    return mLayoutW;
}

float TextField::boxHeight() const {
    updateLayout();
    return mLayoutH;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    updateLayout();
    return getTransformationMatrix(targetSpace).transform(Rectangle{0, 0, mLayoutW, mLayoutH});
}

void TextField::render(Renderer& renderer, const Matrix& m, const RenderState& state) {
    TextEngine* engine = TextEngine::current();
    if (!engine || mText.empty()) return;
    // Needed before mUsedFontSize and mTextRect are read below.
    updateLayout();
    const float scale = renderer.pixelScale();
    bool effectsSame = true;
    {
        std::size_t n = 0;
        // Compares the baked filters, in order, with those in the cached picture. Brightness
        // filters are skipped, so changing one does not force a new picture. The count check after
        // the loop catches filters that were removed from the end.
        for (const Filter& f : filters()) {
            if (!bakesFilter(f)) continue;
            if (n >= mRasterEffects.size() || !(mRasterEffects[n] == f)) effectsSame = false;
            ++n;
        }
        if (n != mRasterEffects.size()) effectsSame = false;
    }
    if (!mRasterValid || scale != mRasterScale || !effectsSame) {
        mRasterEffects.clear();
        for (const Filter& f : filters())
            if (bakesFilter(f)) mRasterEffects.push_back(f);
        TextEngine::Request req{mText, mFontName, mBold, mUsedFontSize, mColor, mHAlign, mRasterEffects};
        mRaster = engine->rasterize(req, scale);
        // Set even when the engine returned no texture, so an empty result is not requested again
        // on each frame.
        mRasterValid = true;
        mRasterScale = scale;
    }
    if (!mRaster.texture) return;
    const float mg = mRaster.margin;
    // The picture includes the effect margin on every side, so it is shifted back by that much:
    // text at x = 20 with margin 3 is drawn from x = 17. The tint is white because the text colour
    // is already in the pixels.
    renderer.drawTexture(
        *mRaster.texture,
        Rectangle{mTextRect.x - mg, mTextRect.y - mg, mRaster.texture->width(), mRaster.texture->height()}, m,
        0xFFFFFF, state);
}

}  // namespace talvane
