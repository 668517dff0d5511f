// MultipleScreenSizeHelper: the app area, the ad band and the content scale factor.
#include "common/MultipleScreenSizeHelper.hpp"

#include <algorithm>
#include <cmath>

#include "ane/AdANE.hpp"
#include "common/Common.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

// Splits the screen into an app area and an ad band and derives the scale from logical units to
// pixels. setEnvironment() supplies the platform callbacks, applySizing() computes all results
// from them into one shared state, and the accessors return copies of that state. Until a sizing
// succeeds, the aspect and scale read 0, so callers need isSized() or the result of applySizing()
// first.
struct MultipleScreenSizeHelper::State {
    Environment environment;
    ScreenRect appScreenRect;
    ScreenRect adScreenRect;
    ScreenRect appRect;
    double aspect = 0.0;
    double contentScaleFactor = 0.0;
    bool sized = false;
};

MultipleScreenSizeHelper::State& MultipleScreenSizeHelper::state() {
    static State s;
    return s;
}

void MultipleScreenSizeHelper::setEnvironment(Environment environment) {
    state().environment = std::move(environment);
}

int MultipleScreenSizeHelper::densityBucket(double dpi) {
    if (dpi < 200.0) return 160;
    if (dpi < 280.0) return 240;
    return 320;
}

// Scales by the bucket, not the exact density: 50 dp at 250 dpi falls in bucket 240 and gives 75
// pixels.
double MultipleScreenSizeHelper::dpToPixels(double dp, double dpi) {
    return dp * densityBucket(dpi) / 160.0;
}

bool MultipleScreenSizeHelper::applySizing(const std::string& /*layout: always the bottom band*/) {
    State& s = state();
    const Environment& env = s.environment;
    if (env.setStageColor) env.setStageColor(0x000000);

    // The bridge's rectangle takes precedence; the native stage is asked only when there is no
    // bridge or it has no answer.
    std::optional<ScreenRect> found = env.adANE ? env.adANE->getScreenRect() : std::nullopt;
    if (!found && env.stageRect) found = env.stageRect();
    // The negated comparisons also reject NaN, which "<= 0.0" would let through.
    if (!found || !(found->width > 0.0) || !(found->height > 0.0)) return false;
    // Plain copies: GCC 12 at -Os misreads the optionals' members as possibly uninitialised.
    const ScreenRect screen = *found;

    std::optional<ScreenRect> foundBand =
        env.adANE ? env.adANE->getAdScreenRect(nlohmann::json::array({"CENTER", "BOTTOM"})) : std::nullopt;
    ScreenRect band;
    if (foundBand) {
        band = *foundBand;
    } else {
        // The fallback band lies along the bottom of the screen, as a banner there would; none without ads.
        const double dpi = env.screenDpi ? env.screenDpi() : 160.0;
        const double height = env.hasAdBand ? dpToPixels(AD_BAND_DP, dpi) : 0.0;
        band = ScreenRect{screen.x, screen.y + screen.height - height, screen.width, height};
    }
    const double appHeight = screen.height - band.height;
    // Both failure exits come before the first write to the results, so a failed resize leaves the
    // previous sizing in force.
    if (!(appHeight > 0.0) || !std::isfinite(appHeight)) return false;
    // Wider than the portrait shape: centred at full height.
    const double appWidth = std::min(screen.width, appHeight / MIN_APP_ASPECT);
    // A 1600 x 1200 screen without a band gets a width of 1200 / (4/3) = 900 and starts at x =
    // 350, with a scale of 900 / 320 = 2.8125.
    const double appX = screen.x + (screen.width - appWidth) / 2.0;

    s.appScreenRect = ScreenRect{appX, screen.y, appWidth, appHeight};
    s.aspect = appHeight / appWidth;
    s.contentScaleFactor = appWidth / LOGICAL_WIDTH;
    // Dividing the pixel origin by the scale puts it in logical units; the height is 320 x aspect,
    // about 426.7 for a 900 x 1200 area.
    s.appRect = ScreenRect{appX / s.contentScaleFactor, screen.y / s.contentScaleFactor, LOGICAL_WIDTH,
                           LOGICAL_WIDTH * s.aspect};
    // The band keeps its own y and height but takes the app area's x and width, so both line up on
    // a wide screen.
    s.adScreenRect = ScreenRect{appX, band.y, appWidth, band.height};
    s.sized = true;
    return true;
}

ScreenRect MultipleScreenSizeHelper::appScreenRect() {
    return state().appScreenRect;
}
ScreenRect MultipleScreenSizeHelper::adScreenRect() {
    return state().adScreenRect;
}
ScreenRect MultipleScreenSizeHelper::appRect() {
    return state().appRect;
}
double MultipleScreenSizeHelper::aspect() {
    return state().aspect;
}
double MultipleScreenSizeHelper::contentScaleFactor() {
    return state().contentScaleFactor;
}
bool MultipleScreenSizeHelper::isSized() {
    return state().sized;
}
// The environment is carried over, so applySizing() can run again without another
// setEnvironment().
void MultipleScreenSizeHelper::reset() {
    Environment environment = std::move(state().environment);
    state() = State{};
    state().environment = std::move(environment);
}

float MultipleScreenSizeHelper::appWidth(const Stage* stage) {
    if (isSized()) return static_cast<float>(appRect().width);
    if (!stage) stage = Common::stage.get();
    return stage ? stage->stageWidth() : static_cast<float>(LOGICAL_WIDTH);
}

float MultipleScreenSizeHelper::appHeight(const Stage* stage) {
    if (isSized()) return static_cast<float>(appRect().height);
    if (!stage) stage = Common::stage.get();
    return stage ? stage->stageHeight() : 480.0f;
}

}  // namespace talvane
