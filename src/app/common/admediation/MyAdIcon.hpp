// An own-app icon: a textured button filling its bounds with the promoted app's icon, marked "AD" in its
// top-left corner at a fixed size whatever the icon's scale; a tap opens the app's store page. The picture
// is loaded once per entry and shared by every icon of that entry. A missing picture leaves the icon out.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "common/admediation/Config/MyAdConfig.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class MyAdIcon {
  public:
    static inline const std::string BADGE_TEXT = "AD";
    static constexpr float BADGE_FONT_SIZE = 11.0f;
    static constexpr float BADGE_EXTRA_WIDTH = 4.0f;
    static constexpr float BADGE_EXTRA_HEIGHT = 5.0f;
    static constexpr float BADGE_ALPHA = 0.7f;
    static constexpr float BADGE_TEXT_LIFT = 3.0f;
    static constexpr float BADGE_CORNER = 3.0f;

    // The icon for the entry `adName` of Common::myAdConfig, or with none the next entry in the icons'
    // rotation. `bounds` is in `parent`'s space; the parent is not kept alive by the icon.
    MyAdIcon(const std::optional<std::string>& adName, const Rectangle& bounds,
             std::shared_ptr<DisplayObjectContainer> parent);

    // Makes the button (loading the picture first if needed) and adds it to the parent; once made, only
    // makes it visible again. Nothing without an entry, a parent or a picture.
    void show();

    const std::shared_ptr<MyAdConfig::Ad>& ad() const { return mAd; }
    // The button once made, else null.
    const std::shared_ptr<ButtonCustom>& icon() const { return mIcon; }
    const std::shared_ptr<Sprite>& badge() const { return mBadge; }

    // The icons' shared rotation index (0 when the app starts).
    static std::size_t rotationIndex();
    static void resetRotation();

  private:
    std::shared_ptr<MyAdConfig> mConfig;
    std::shared_ptr<MyAdConfig::Ad> mAd;
    Rectangle mBounds;
    std::weak_ptr<DisplayObjectContainer> mParent;
    std::shared_ptr<ButtonCustom> mIcon;
    std::shared_ptr<Sprite> mBadge;
};

}  // namespace talvane
