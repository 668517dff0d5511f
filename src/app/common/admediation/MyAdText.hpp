// An own-app text link: the promoted app's one-line text after a small "AD" mark, at a point of its
// parent. A press that begins on the link and ends without having left its bounds widened by 50 units
// opens the app's store page. Made per showing; dispose() takes it off the display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/admediation/Config/MyAdConfig.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class TouchEvent;

class MyAdText {
  public:
    static constexpr float DRAG_AWAY_DISTANCE = 50.0f;
    static constexpr float BADGE_FONT_SIZE = 10.0f;
    static constexpr float BADGE_GAP = 4.0f;
    // Room the link keeps from the parent's right edge (its width counts as 320 units).
    static constexpr float RIGHT_MARGIN = 8.0f;

    // The link for the entry `adName` of Common::myAdConfig, or with none the next entry in the texts'
    // rotation; `position` is its top-left corner in `parent` (not kept alive by the link).
    MyAdText(const std::optional<std::string>& adName, float fontSize, uint32_t fontColor, Point position,
             std::shared_ptr<DisplayObjectContainer> parent);
    ~MyAdText();
    MyAdText(const MyAdText&) = delete;
    MyAdText& operator=(const MyAdText&) = delete;

    // Adds the link to the parent, once. Nothing without an entry or a parent.
    void show();
    // Takes the link off the display; it is not shown again.
    void dispose();

    const std::shared_ptr<MyAdConfig::Ad>& ad() const { return mAd; }
    // The text field once shown, and the link that holds it with the mark.
    const std::shared_ptr<TextField>& text() const { return mText; }
    const std::shared_ptr<Sprite>& link() const { return mLink; }
    bool isDown() const { return mIsDown; }

    // The texts' shared rotation index (0 when the app starts).
    static std::size_t rotationIndex();
    static void resetRotation();

  private:
    void onTouch(TouchEvent& event);
    bool withinReach(Point global) const;

    std::shared_ptr<MyAdConfig::Ad> mAd;
    Point mPosition;
    float mFontSize;
    uint32_t mFontColor;
    std::weak_ptr<DisplayObjectContainer> mParent;
    std::shared_ptr<TextField> mText;
    std::shared_ptr<Sprite> mLink;
    EventDispatcher::ListenerId mTouchListener = 0;
    bool mIsDown = false;
    bool mDisposed = false;
};

}  // namespace talvane
