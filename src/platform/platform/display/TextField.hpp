// A text in a box. The box keeps its set size unless auto-size lets it follow the text; inside the box the
// text is aligned horizontally and vertically, and with auto-scale its font shrinks until it fits. Glow and
// drop-shadow filters are drawn into the text's own picture. The picture is made only when the text, its
// style or the screen's pixel density changed, never per frame. Sizes are logical units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/TextAlign.hpp"
#include "platform/display/TextEngine.hpp"

namespace talvane {

class TextField : public DisplayObject {
  public:
    static constexpr const char* DEFAULT_FONT = "MiguMix1PR";
    // Room between the box and the text on every side, logical units.
    static constexpr float PADDING = 2.0f;

    TextField(float width, float height, std::string text = "", std::string fontName = DEFAULT_FONT,
              float fontSize = 12.0f, uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return mText; }
    void setText(std::string text);
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string name);
    float fontSize() const { return mFontSize; }
    void setFontSize(float size);
    uint32_t color() const { return mColor; }
    void setColor(uint32_t color);
    bool bold() const { return mBold; }
    void setBold(bool bold);
    HAlign hAlign() const { return mHAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return mVAlign; }
    void setVAlign(VAlign a);
    TextAutoSize autoSize() const { return mAutoSize; }
    void setAutoSize(TextAutoSize mode);
    // Shrink the font until the text fits the box (only on sides that do not auto-size).
    bool autoScale() const { return mAutoScale; }
    void setAutoScale(bool on);

    // The font size actually used after auto-scale.
    float effectiveFontSize() const;
    // Where the text itself lies inside the box, in the field's own units.
    Rectangle textBounds() const;
    // The box size in the field's own units.
    float boxWidth() const;
    float boxHeight() const;

    // Setting width or height resizes the box (not the scale), as a text box does.
    void setWidth(float v) override;
    void setHeight(float v) override;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const Matrix& m, const RenderState& state) override;

  protected:
    bool bakesFilter(const Filter& f) const override { return f.kind != Filter::Kind::Brightness; }

  private:
    void styleChanged();
    void updateLayout() const;

    std::string mText, mFontName;
    float mFontSize;
    uint32_t mColor;
    bool mBold;
    HAlign mHAlign = HAlign::Center;
    VAlign mVAlign = VAlign::Center;
    TextAutoSize mAutoSize = TextAutoSize::None;
    bool mAutoScale = false;
    float mBoxW, mBoxH;  // as set; auto-sized sides are recomputed

    // Layout cache, valid for mLayoutGeneration of the engine.
    mutable bool mLayoutValid = false;
    mutable unsigned mLayoutGeneration = 0;
    mutable float mLayoutW = 0, mLayoutH = 0, mUsedFontSize = 0;
    mutable Rectangle mTextRect;

    // Picture cache.
    bool mRasterValid = false;
    float mRasterScale = 0.0f;
    std::vector<Filter> mRasterEffects;
    TextEngine::Raster mRaster;
};

}  // namespace talvane
