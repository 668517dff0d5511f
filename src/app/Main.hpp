// The native display root: it sizes the app area above the ad band, hosts the display tree whose root is
// DisplayMain, turns the application's activation into rendering and scene hooks, and once the menu shows
// starts the rating prompt and the update check. The window that shows the stage is the caller's; Main
// tells it where the stage goes (applyScreenSize) and is stepped once a frame (update). It makes the ad
// mediation (which owns the ad bridge) and the own-app list, and starts the banner once the menu shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/DisplayMain.hpp"
#include "platform/display/StageLayout.hpp"

namespace talvane {

class AdANE;
class AdMediation;
class Clock;
class Stage;

class Main {
  public:
    // Rating prompt thresholds: days since install, launches, days between reminders.
    static constexpr int RATE_DAYS = 1;
    static constexpr int RATE_TIMES = 5;
    static constexpr int RATE_REMIND_DAYS = 1;
    // The window outside the app area: the felt of the table's background at its edge.
    static constexpr std::uint32_t MARGIN_COLOR = 0x195A36;

    // Construction sets the assets-ready flag, makes the own-app list (pictures read from the sources'
    // folder) and the ad mediation with this app's ad configuration, both reachable through Common, and
    // routes the popups' native ads to the native-ad manager. The bridge does nothing where the platform
    // has no extension. `clock` must outlive this object. The table scenes get `tableContext`, with
    // `clock` as their clock when it names none.
    Main(Clock& clock, DisplayMain::Sources sources, GameSceneContext tableContext = {});
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The native stage is there: it becomes Common::stage and the display tree's root is made on the next
    // update(). The caller runs its frame loop at Config::FRAME_RATE and calls applyScreenSize now and on
    // every resize.
    void addedToStage(std::shared_ptr<Stage> stage);
    // Sizes the app area for an output of the given pixel size, with the ad band at the bottom: the stage
    // goes in the app screen rectangle and measures 320 x round(320 x aspect) units. Sets the screen-ready
    // flag. An output with no room above the band shows the whole output 320 units wide.
    StageLayout applyScreenSize(int pixelWidth, int pixelHeight);
    // Once a frame, after the clock and the juggler: makes the root on the first call, then advances
    // loading.
    void update();
    // The application came back (true) or went to the background (false).
    void onActivation(bool active);
    // DisplayMain's completion: the menu is showing.
    void onCompleteDisplayStart();

    bool isAssetsReady() const { return mAssetsReady; }
    bool isScreenReady() const { return mScreenReady; }
    bool isDisplayReady() const { return mDisplayReady; }
    bool isMenuShown() const { return mMenuShown; }
    const std::shared_ptr<DisplayMain>& displayMain() const { return mDisplayMain; }
    AdANE& adANE();
    AdMediation& adMediation() { return *mAdMediation; }

  private:
    // The native root's placement: the app screen's corner and the pixels per logical unit.
    struct NativeRoot {
        float x = 0, y = 0, scaleX = 1, scaleY = 1;
        void setX(float v) { x = v; }
        void setY(float v) { y = v; }
        void setScaleX(float v) { scaleX = v; }
        void setScaleY(float v) { scaleY = v; }
    };

    void createRoot();
    void tryAuthenticate();

    Clock& mClock;
    DisplayMain::Sources mSources;
    GameSceneContext mTableContext;
    std::shared_ptr<AdMediation> mAdMediation;
    std::shared_ptr<Stage> mStage;
    std::shared_ptr<DisplayMain> mDisplayMain;
    NativeRoot mRoot;
    int mPixelWidth = 0, mPixelHeight = 0;
    bool mAssetsReady = false;
    bool mScreenReady = false;
    bool mDisplayReady = false;
    bool mMenuShown = false;
};

}  // namespace talvane
