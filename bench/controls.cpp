// The control kit at 432 x 768 with the software renderer: a settings panel (header over a grouped list
// of 40 rows holding toggles, sliders, pickers and buttons) while the list coasts after a flick, one frame
// per iteration; and a frame of the same panel standing still, which must draw nothing. The theme atlas's
// size is reported alongside.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/controls/Button.hpp"
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/PanelScreen.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/Slider.hpp"
#include "platform/controls/Theme.hpp"
#include "platform/controls/ToggleSwitch.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/tween/Juggler.hpp"

using namespace talvane;

namespace {

// Canvas size in pixels. The stage height below follows from its shape: 768 * 320 / 432 is about
// 568.9 units, so one stage unit is 1.35 pixels both across and down.
constexpr int W = 432, H = 768;
constexpr float STAGE_W = 320.0f, STAGE_H = H * STAGE_W / W;
constexpr double FRAME = 1.0 / 60.0;

// One complete panel with its own canvas and stage, built afresh by each benchmark function. The
// list is kept beside the screen because flick and the counters ask it for its scroll state.
struct Panel {
    OffscreenCanvas canvas{W, H, STAGE_W, std::string(TALVANE_ASSET_DIR) + "/fonts"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(STAGE_W, STAGE_H);
    std::shared_ptr<GroupedList> list;
    std::shared_ptr<PanelScreen> screen;

    Panel() {
        AssetStore store(1.0f, std::make_shared<SdlImageDecoder>());
        store.enqueue(std::string(TALVANE_ASSET_DIR) + "/theme");
        store.loadAllNow();
        const Theme theme(store);
        screen = std::make_shared<PanelScreen>(theme);
        screen->setSize(STAGE_W, STAGE_H);
        screen->header().setTitle("設定");
        screen->header().setRightItems({std::make_shared<Button>(theme, "閉じる", Button::Style::Header)});
        list = std::make_shared<GroupedList>(theme);
        // Eight sections of five rows. The kind of control follows r % 4, so rows 0 and 4 are both
        // toggles: 16 toggles, 8 sliders, 8 pickers and 8 buttons in all. Odd sections carry a
        // numbered heading.
        for (int s = 0; s < 8; ++s) {
            const int section = list->addSection(s % 2 ? "見出し " + std::to_string(s) : "");
            for (int r = 0; r < 5; ++r) {
                std::shared_ptr<DisplayObject> accessory;
                switch (r % 4) {
                    case 0:
                        accessory = std::make_shared<ToggleSwitch>(theme);
                        break;
                    case 1:
                        accessory = std::make_shared<Slider>(theme);
                        break;
                    case 2: {
                        auto p = std::make_shared<PickerList>(theme);
                        p->setItems({"戦国風", "ノーマル", "CPU"});
                        accessory = p;
                        break;
                    }
                    default:
                        accessory = std::make_shared<Button>(theme, "リセット");
                }
                // Rows are numbered through all sections: section 3, row 2 is item 17, and the
                // last is 39.
                list->addRow(section, "設定の項目 " + std::to_string(s * 5 + r), accessory);
            }
        }
        screen->setContent(list);
        stage->addChild(screen);
        // The first frame is drawn here, so that its cost stays out of the timed loops and a panel
        // that nobody touches has nothing left to draw.
        canvas.render(*stage);
    }
    // A quick upward flick from near the bottom (or downward once near the end).
    void flick() {
        // The direction turns once the list is past its halfway point, so repeated flicks go back
        // and forth and do not pile up against one end.
        const bool down = list->scrollPosition() > list->maxScrollPosition() / 2;
        const float from = down ? 150.0f : 500.0f, to = down ? 300.0f : 350.0f;
        stage->handleTouch(1, TouchPhase::Began, 200, from);
        // Five moves of 30 units each, for example 500, 470 and so on to 350. The clock advances
        // one frame before each move, so the drag is spread over five frames and does not happen
        // in a single instant.
        for (int i = 1; i <= 5; ++i) {
            Juggler::shared().advance(FRAME);
            stage->handleTouch(1, TouchPhase::Moved, 200, from + (to - from) * i / 5.0f);
        }
        stage->handleTouch(1, TouchPhase::Ended, 200, to);
    }
};

void BM_ListCoastingFrame(benchmark::State& state) {
    // The juggler is shared by the whole process. Clearing it before the panel is built, and again
    // at the end, keeps animations of one run out of the next; the library may call this function
    // several times while it settles the iteration count.
    Juggler::shared().clear();
    Panel panel;
    panel.flick();
    long drawn = 0;
    for (auto _ : state) {
        // When the list has come to rest it is flicked again with the timer stopped, so the
        // touches and the five clock steps inside flick are not measured. The movement they cause
        // is drawn by the next timed render.
        if (!panel.list->isScrolling()) {
            state.PauseTiming();
            panel.flick();
            state.ResumeTiming();
        }
        Juggler::shared().advance(FRAME);
        drawn += panel.canvas.render(*panel.stage) ? 1 : 0;
    }
    // A share of 1 means that every timed frame drew something. The two counters after it are read
    // once, after the last frame, and are not averages.
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = panel.canvas.drawCalls();
    state.counters["visible_rows"] = panel.list->numVisibleRows();
    Juggler::shared().clear();
}
BENCHMARK(BM_ListCoastingFrame)->Unit(benchmark::kMillisecond);

void BM_StillPanelFrame(benchmark::State& state) {
    Juggler::shared().clear();
    Panel panel;
    long drawn = 0;
    // The clock still advances on every pass, so an animation left running would show up as drawn
    // frames.
    for (auto _ : state) {
        Juggler::shared().advance(FRAME);
        drawn += panel.canvas.render(*panel.stage) ? 1 : 0;
    }
    // A plain count, not a share: one stray frame among thousands would vanish in a ratio.
    state.counters["frames_drawn"] = static_cast<double>(drawn);
    Juggler::shared().clear();
}
BENCHMARK(BM_StillPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_ThemeAtlasSize(benchmark::State& state) {
    const std::string png = std::string(TALVANE_ASSET_DIR) + "/theme/theme.png";
    // With an error code, file_size reports a missing file without throwing. The counters then
    // show -1, as they do for the width and height when decoding yields no source.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(png, ec);
    std::string error;
    auto source = SdlImageDecoder().decode(png, error);
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes);
    state.counters["png_bytes"] = ec ? -1.0 : static_cast<double>(bytes);
    state.counters["width_px"] = source ? source->pixelWidth() : -1;
    state.counters["height_px"] = source ? source->pixelHeight() : -1;
}
// The loop has no work worth timing, so one iteration is fixed; otherwise the library would keep
// raising the count to reach its minimum time.
BENCHMARK(BM_ThemeAtlasSize)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
