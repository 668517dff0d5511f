// The option screens at 432 x 768 with the software renderer: the work from a tap on a button that opens a
// screen to that screen's first frame, without the host scene's fixed 0.15 s wait (add it to the figures):
// the scene is made, its drawers, navigator, screen, list and controls are built with one engine read per
// control, and the first frame is drawn (every text rasterised). One iteration per opening, for each of
// the three screens. Also a frame of the open setting screen standing still, which must draw nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "common/Common.hpp"
#include "common/gettext/GetText.hpp"
#include "game/OptionHostScene.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/tween/Juggler.hpp"
#include "storage/SharedObject.hpp"

using namespace talvane;

namespace {

constexpr int W = 432, H = 718;  // the app area of a 432 x 768 window above the ad band
constexpr float STAGE_W = 320.0f, STAGE_H = 532.0f;

struct App {
    OffscreenCanvas canvas{W, H, STAGE_W, std::string(TALVANE_ASSET_DIR) + "/fonts"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(STAGE_W, STAGE_H);

    App() {
        SharedObject::setLocation(":memory:");
        GetText::init("ja", TALVANE_ASSET_DIR);
        Common::stage = stage;
        auto main = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
        main->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.png");
        main->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.json");
        main->loadAllNow();
        Common::mainAssets = main;
        auto theme = std::make_shared<AssetStore>(1.0f, std::make_shared<SdlImageDecoder>());
        theme->enqueue(std::string(TALVANE_ASSET_DIR) + "/theme");
        theme->loadAllNow();
        Common::themeAssets = theme;
        canvas.render(*stage, true);
    }
    static App& shared() {
        static App app;
        return app;
    }
};

template <class Scene>
void openToFirstFrame(benchmark::State& state, const std::string& firstScreen) {
    App& app = App::shared();
    for (auto _ : state) {
        auto scene = SceneBase::create<Scene>(firstScreen);
        app.stage->addChild(scene);
        // The fixed wait, then the drawers build the screen.
        Juggler::shared().advance(OptionHostScene::DRAWERS_DELAY);
        if (!scene->activeScreen()) state.SkipWithError("no screen");
        app.canvas.render(*app.stage);
        state.PauseTiming();
        scene->removeFromParent();
        scene.reset();
        app.canvas.render(*app.stage);
        state.ResumeTiming();
    }
}

void BM_SettingScreenTapToFirstFrame(benchmark::State& state) {
    openToFirstFrame<SettingScene>(state, SettingScreen::NAME);
}
void BM_RuleScreenTapToFirstFrame(benchmark::State& state) {
    openToFirstFrame<SettingScene>(state, RuleScreen::NAME);
}
void BM_ScoreScreenTapToFirstFrame(benchmark::State& state) {
    openToFirstFrame<ScoreScene>(state, ScoreScreen::NAME);
}

void BM_SettingScreenStillFrame(benchmark::State& state) {
    App& app = App::shared();
    auto scene = SceneBase::create<SettingScene>(SettingScreen::NAME);
    app.stage->addChild(scene);
    Juggler::shared().advance(OptionHostScene::DRAWERS_DELAY);
    app.canvas.render(*app.stage);
    int drawn = 0;
    for (auto _ : state) {
        Juggler::shared().advance(1.0 / 60.0);
        drawn += app.canvas.render(*app.stage) ? 1 : 0;
    }
    state.counters["frames_drawn"] = drawn;
    scene->removeFromParent();
}

}  // namespace

BENCHMARK(BM_SettingScreenTapToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleScreenTapToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreScreenTapToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingScreenStillFrame);
BENCHMARK_MAIN();
