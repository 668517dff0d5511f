// The root of the display tree. It shows the loading screen (a black rectangle over the app area and a
// progress bar fed by the main asset store), loads the main and theme asset stores side by side, then
// becomes the scene layer, hands the menu to the scene manager and removes the loading screen 0.15 s
// later. Loading advances once a frame (update); nothing runs per frame once both stores are in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSceneContext.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/ImageDecoder.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/time/Timer.hpp"
#include "utils/ProgressBar.hpp"

namespace talvane {

class Clock;

class DisplayMain : public Sprite {
  public:
    // The loading screen's bar: size, and its centre as fractions of the app area.
    static constexpr float BAR_WIDTH = 175.0f;
    static constexpr float BAR_HEIGHT = 20.0f;
    static constexpr float BAR_CENTRE_X = 0.5f;
    static constexpr float BAR_CENTRE_Y = 0.65f;
    // Seconds the loading screen stays behind the menu once it is handed over.
    static constexpr double LOADING_SCREEN_LINGER = 0.15;
    // Files each store loads per frame; decoding ahead, a frame only takes what is ready (a cheap step that
    // never waits for the rest), so it may take more.
    static constexpr int FILES_PER_FRAME = 5;
    static constexpr int DECODED_FILES_PER_FRAME = 32;
    // Scale factors of the stores: the main atlases are drawn at twice the logical size.
    static constexpr float MAIN_SCALE = 2.0f;
    static constexpr float THEME_SCALE = 1.0f;

    struct Sources {
        std::string assetDir;                   // holds EmbeddedAssets' files and the theme folder
        std::shared_ptr<ImageDecoder> decoder;  // for both stores
        // Decode the stores' pictures on worker threads while the frames go on (the program); off, each
        // frame decodes its files itself (tests stepping a clock).
        bool decodeAhead = false;
    };

    // `clock` times the removal of the loading screen and must outlive this object.
    DisplayMain(Clock& clock, Sources sources);
    ~DisplayMain() override;

    // Registers the scene names that the scenes change to, before any scene is made; every table scene gets
    // `tableContext`.
    static void registerScenes(const GameSceneContext& tableContext);

    // The scene shown once loading is done (the menu unless set before start; the demo opens the table).
    void setFirstScene(std::string name) { mFirstScene = std::move(name); }
    // Shows the loading screen, starts both loads and, once both are in, shows the menu and calls
    // `completeCallback` once. A second call does nothing.
    void start(std::function<void()> completeCallback);
    // Once a frame: advances the loads in progress.
    void update();

    bool isMainAssetsLoaded() const { return mMainLoaded; }
    bool isThemeAssetsLoaded() const { return mThemeLoaded; }
    bool isComplete() const { return mComplete; }
    // While the loading screen is up: its parts; null once removed (or before start).
    const std::shared_ptr<ProgressBar>& progressBar() const { return mProgressBar; }
    const std::shared_ptr<Quad>& loadingBackground() const { return mLoadingBackground; }

  private:
    void tryComplete();
    void removeLoadingScreen();

    Clock& mClock;
    Sources mSources;
    std::shared_ptr<AssetStore> mMainAssets;
    std::shared_ptr<AssetStore> mThemeAssets;
    std::shared_ptr<Quad> mLoadingBackground;
    std::shared_ptr<ProgressBar> mProgressBar;
    std::function<void()> mCompleteCallback;
    std::unique_ptr<Timer> mRemoveTimer;
    bool mStarted = false;
    bool mMainLoaded = false;
    bool mThemeLoaded = false;
    bool mComplete = false;
    std::string mFirstScene;
};

}  // namespace talvane
