// A headless start-up: the built assets, the real font engine on an offscreen canvas, recording sound,
// browser and game center, an in-memory store and a stepped clock. The tree it grows:
//   stage
//   └─ DisplayMain (scene layer)
//      ├─ black Quad + ProgressBar   (loading screen, until 0.15 s after the hand-over)
//      └─ MenuScene ─ sceneMC ─ bgMC, titleMC, startButtonMC, ... privacyButtonMC
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Main.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "framework/SceneManager.hpp"
#include "game/MenuScene.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/RecordingBrowser.hpp"
#include "platform/services/RecordingGameCenter.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Juggler.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

class StartupFixture : public ::testing::Test {
  protected:
    static constexpr double FRAME = 1.0 / 30;
    // A 432 x 768 window: no ad band on the desktop, a stage of 320 x 569 units.
    static constexpr int WINDOW_W = 432;
    static constexpr int WINDOW_H = 768;

    void SetUp() override { reset(); }
    void TearDown() override {
        app.reset();
        reset();
    }

    void reset() {
        SceneManager::resetInstance();
        Juggler::shared().clear();
        Common::reset();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
        PlatformServices::reset();
        DeviceInfo::reset();
        GetText::reset();
    }

    // Installs the fakes and the language; `assetDir` holds the assets (the build's own by default).
    void boot(const std::string& lang = "ja", const std::string& assetDir = TALVANE_ASSET_DIR) {
        SharedObject::setLocation(":memory:");
        Common::lang = lang;
        GetText::init(lang, TALVANE_ASSET_DIR);
        PlatformServices services;
        services.browser = browser;
        services.gameCenter = gameCenter;
        services.systemInfo = std::make_shared<FixedSystemInfo>("Linux", "LNX 6.1", "Linux", 160.0);
        PlatformServices::install(services);
        sound = std::make_shared<RecordingAudioOutput>();
        SoundManager::setOutput(sound);
        canvas = std::make_unique<OffscreenCanvas>(WINDOW_W, WINDOW_H, 320.0f,
                                                   std::string(TALVANE_ASSET_DIR) + "/fonts");
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        stage = std::make_shared<Stage>(320.0f, 480.0f);
        app = std::make_unique<Main>(clock,
                                     DisplayMain::Sources{assetDir, std::make_shared<SdlImageDecoder>()});
        app->addedToStage(stage);
        resize(WINDOW_W, WINDOW_H);
    }

    // What the window does on a resize: asks Main for the layout and sizes the stage by it.
    StageLayout resize(int w, int h) {
        const StageLayout layout = app->applyScreenSize(w, h);
        stage->setStageSize(layout.stageWidth, layout.stageHeight);
        return layout;
    }

    // One frame of the game loop.
    void frame(double dt = FRAME) {
        clock.advance(dt);
        Juggler::shared().advance(dt);
        SoundManager::update();
        app->update();
    }
    // Frames until the menu is the current scene (at most `limit`); false if it never is.
    bool runToMenu(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (menu()) return true;
        }
        return false;
    }
    std::shared_ptr<MenuScene> menu() const {
        return std::dynamic_pointer_cast<MenuScene>(SceneManager::instance().currentScene());
    }
    std::shared_ptr<DisplayObject> item(const std::string& name) const { return menu()->sceneItem(name); }
    std::string textOf(const std::string& name) const {
        auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(item(name));
        if (!button) return "";
        for (const auto& child : button->children()) {
            if (auto field = std::dynamic_pointer_cast<TextField>(child)) return field->text();
        }
        return "";
    }
    // A tap at a stage point, over two frames.
    void tap(float x, float y) {
        stage->handleTouch(1, TouchPhase::Began, x, y);
        frame();
        stage->handleTouch(1, TouchPhase::Ended, x, y);
        frame();
    }
    // The centre of an item in stage units.
    Point centreOf(const std::string& name) const {
        const Rectangle b = item(name)->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    Clock clock;
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<RecordingGameCenter> gameCenter = std::make_shared<RecordingGameCenter>();
    std::shared_ptr<RecordingAudioOutput> sound;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<Main> app;
};

}  // namespace talvane
