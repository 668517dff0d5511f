// A stage the size of a 432 x 768 phone screen (320 units wide) drawn by the software renderer, the theme
// loaded from the built atlas, and touches fed on the stepped juggler clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/controls/Theme.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/tween/Juggler.hpp"

namespace talvane::test {

struct KitFixture : ::testing::Test {
    static constexpr int PIXEL_W = 432, PIXEL_H = 768;
    static constexpr float STAGE_W = 320.0f, STAGE_H = PIXEL_H * STAGE_W / PIXEL_W;
    static constexpr double FRAME = 1.0 / 60.0;

    OffscreenCanvas canvas{PIXEL_W, PIXEL_H, STAGE_W, TALVANE_ASSET_DIR "/fonts"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(STAGE_W, STAGE_H, 0x000000);
    std::shared_ptr<AssetStore> store =
        std::make_shared<AssetStore>(1.0f, std::make_shared<SdlImageDecoder>());
    Theme theme;

    void SetUp() override {
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        Juggler::shared().clear();
        store->enqueue(TALVANE_ASSET_DIR "/theme");
        store->loadAllNow();
        theme = Theme(*store);
        ASSERT_TRUE(theme.missingSkins().empty())
            << "theme atlas incomplete: " << theme.missingSkins().front();
    }
    void TearDown() override { Juggler::shared().clear(); }

    // Advances the shared juggler frame by frame.
    static void step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            Juggler::shared().advance(FRAME);
    }
    Point centreOf(const DisplayObject& o) const {
        const Rectangle b = o.getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void touch(TouchPhase phase, Point p, int id = 1) { stage->handleTouch(id, phase, p.x, p.y); }
    void tap(Point p, int id = 1) {
        touch(TouchPhase::Began, p, id);
        touch(TouchPhase::Ended, p, id);
    }
    // A finger moving from `from` to `to` in `steps` moves, one frame apart, then lifted (unless `lift` is
    // false).
    void drag(Point from, Point to, int steps, bool lift = true, int id = 1) {
        touch(TouchPhase::Began, from, id);
        for (int i = 1; i <= steps; ++i) {
            Juggler::shared().advance(FRAME);
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            touch(TouchPhase::Moved, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, id);
        }
        if (lift) touch(TouchPhase::Ended, to, id);
    }
    // Draws the stage and keeps the picture under <build>/tests/platform/controls/<name>.png for a look.
    void shoot(const std::string& name) {
        canvas.render(*stage, true);
        const std::string dir = TALVANE_BINARY_DIR "/tests/platform/controls";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(PictureFile::savePng(canvas.picture(), dir + "/" + name + ".png", error)) << error;
    }
};

}  // namespace talvane::test
