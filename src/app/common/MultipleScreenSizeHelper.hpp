// Screen sizing: the app draws on the screen above a band kept for banner ads (none in a build without ads),
// on a logical canvas 320 units wide whose height follows the aspect ratio of that area. The app area keeps
// a portrait shape: on a screen wider than MIN_APP_ASPECT allows it is centred at full height, and what lies
// beside it is the platform's to fill. Sizing runs at start and on every resize; its results are read
// through the static accessors. Rectangles ending in "ScreenRect" are in pixels, appRect in logical units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ScreenRect.hpp"

namespace talvane {

class AdANE;
class Stage;

class MultipleScreenSizeHelper {
  public:
    static inline const std::string AD_TOP = "ad top";
    static inline const std::string AD_BOTTOM = "ad bottom";
    static inline const std::string AD_NONE = "ad none";
    static constexpr double LOGICAL_WIDTH = 320.0;
    static constexpr double AD_BAND_DP = 50.0;
    // The widest app area, as height / width: a 3 x 4 portrait (the phone layouts need that much height).
    static constexpr double MIN_APP_ASPECT = 4.0 / 3.0;

    // What sizing reads from the platform; start-up sets it once.
    struct Environment {
        std::function<ScreenRect()> stageRect;               // the native stage's position and size, pixels
        std::function<void(std::uint32_t)> setStageColor{};  // 0xRRGGBB
        std::function<double()> screenDpi{};                 // none: 160
        AdANE* adANE = nullptr;                              // none: no bridge, the fallback band applies
        // False for a build that shows no banner ads: without the bridge's band there is no band at all.
        bool hasAdBand = true;
    };
    static void setEnvironment(Environment environment);

    // Sizes the app area (see applySizing) and places the native root at the app screen's corner, scaled by
    // the content scale factor. `Root` is any object with setX, setY, setScaleX, setScaleY (or a pointer).
    template <class Root>
    requires requires(Root& r) { r.setScaleX(1.0f); }
    static bool initScreenSize(Root& root, const std::string& layout) {
        if (!applySizing(layout)) return false;
        root.setX(static_cast<float>(appScreenRect().x));
        root.setY(static_cast<float>(appScreenRect().y));
        root.setScaleX(static_cast<float>(contentScaleFactor()));
        root.setScaleY(static_cast<float>(contentScaleFactor()));
        return true;
    }
    template <class Root>
    static bool initScreenSize(const std::shared_ptr<Root>& root, const std::string& layout) {
        return root ? initScreenSize(*root, layout) : applySizing(layout);
    }

    // Computes every value from the environment. False (nothing changes) when the screen has no area.
    static bool applySizing(const std::string& layout = AD_BOTTOM);

    static ScreenRect appScreenRect();
    static ScreenRect adScreenRect();
    static ScreenRect appRect();
    // The app area's size in units: the last sizing's; before any, the size of `stage` (none: the app's
    // display stage), else 320 x 480.
    static float appWidth(const Stage* stage = nullptr);
    static float appHeight(const Stage* stage = nullptr);
    static double aspect();
    static double contentScaleFactor();
    // The layout in force: always "ad bottom".
    static const std::string& getAdPosition() { return AD_BOTTOM; }
    static bool isSized();
    // Forgets the last sizing (tests): isSized() is false until the next one.
    static void reset();

    // The density bucket of a screen: below 200 dpi 160, below 280 240, else 320.
    static int densityBucket(double dpi);
    // Density-independent units to pixels: dp x bucket / 160.
    static double dpToPixels(double dp, double dpi);

  private:
    struct State;
    static State& state();
};

}  // namespace talvane
