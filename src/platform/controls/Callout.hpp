// A pointer bubble anchored at a display object: a rounded panel with an arrow pointing at the anchor,
// placed below the anchor, or above it when there is not room below, and moved sideways to stay on the
// stage. It opens over a clear overlay: any touch that begins on the bubble closes it, and so does a touch
// that begins anywhere else (which reaches nothing below). Closing calls the close hook once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/Overlay.hpp"
#include "platform/controls/Theme.hpp"

namespace talvane {

class Image;
class Scale9Image;

class Callout : public Overlay {
  public:
    enum class Side { Below, Above };

    // Shows `content` in a bubble pointing at `anchor` (which must be on a stage); null otherwise.
    static std::shared_ptr<Callout> show(const Theme& theme, std::shared_ptr<DisplayObject> content,
                                         DisplayObject& anchor);
    // The same with a text label (lines split at '\n') in the theme's callout text style.
    static std::shared_ptr<Callout> showText(const Theme& theme, const std::string& text,
                                             DisplayObject& anchor);

    Callout(const Theme& theme, std::shared_ptr<DisplayObject> content);
    ~Callout() override;

    // Removes it (once; later calls do nothing).
    void closeCallout();
    void setOnClose(std::function<void()> onClose) { mOnClose = std::move(onClose); }
    Side side() const { return mSide; }
    // The bubble (panel, arrow and content), in stage units.
    const std::shared_ptr<Sprite>& bubble() const { return mBubble; }

  private:
    void place(DisplayObject& anchor);

    Theme mTheme;
    std::shared_ptr<DisplayObject> mInner;
    std::shared_ptr<Sprite> mBubble;
    std::shared_ptr<Scale9Image> mPanel;
    std::shared_ptr<Image> mArrow;
    std::function<void()> mOnClose;
    Side mSide = Side::Below;
    bool mClosed = false;
};

}  // namespace talvane
