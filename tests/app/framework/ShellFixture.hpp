// A headless app shell for tests: a 320 x 430 stage (a 320 x 480 window above a 50-unit ad band) with a
// scene layer, recording audio and browser, desktop system facts, the shared text engine, and an in-memory
// main asset store. The juggler is stepped by hand in frames of 1/30 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "common/ui/Popup.hpp"
#include "framework/SceneBase.hpp"
#include "framework/SceneManager.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureSource.hpp"
#include "platform/sdl/SdlTextEngine.hpp"
#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/RecordingBrowser.hpp"
#include "platform/tween/Juggler.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

// Pixels that only have a size (layout tests never draw them).
class SizedSource : public TextureSource {
  public:
    SizedSource(int w, int h) : mW(w), mH(h) {}
    int pixelWidth() const override { return mW; }
    int pixelHeight() const override { return mH; }

  private:
    int mW, mH;
};

// A texture of w x h logical units at the main store's factor 2.
inline std::shared_ptr<Texture> sizedTexture(float w, float h) {
    return std::make_shared<Texture>(
        std::make_shared<SizedSource>(static_cast<int>(w * 2), static_cast<int>(h * 2)), 2.0f);
}

// A scene with the given records that logs its hooks.
class LoggingScene : public SceneBase {
  public:
    explicit LoggingScene(std::vector<SceneItemRecord> records = {}, std::vector<std::string>* log = nullptr,
                          std::string tag = "")
        : mRecords(std::move(records)), mLog(log), mTag(std::move(tag)) {}
    std::vector<SceneItemRecord> newSceneMCParams() const override { return mRecords; }
    void onShow() override { note("onShow"); }
    void onHide() override { note("onHide"); }
    void onSceneChanging() override { note("onSceneChanging"); }

  private:
    void note(const std::string& what) {
        if (mLog) mLog->push_back(mTag + "." + what);
    }
    std::vector<SceneItemRecord> mRecords;
    std::vector<std::string>* mLog;
    std::string mTag;
};

class ShellFixture : public ::testing::Test {
  protected:
    static constexpr float APP_W = 320.0f;
    static constexpr float APP_H = 430.0f;

    void SetUp() override {
        SharedObject::setLocation(":memory:");
        Juggler::shared().clear();
        SceneManager::resetInstance();
        Popup::resetShared();
        Common::reset();
        installPlatform("Linux", "LNX 12,0");
        sizeScreen(320, 480);
        SoundManager::reset();
        SoundManager::setOutput(audio);
        text = SdlTextEngine::shared(TALVANE_ASSET_DIR "/fonts");
        ASSERT_TRUE(text->ok()) << text->lastError();
        stage = std::make_shared<Stage>(APP_W, APP_H);
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        Common::stage = stage;
        Common::mainAssets = std::make_shared<AssetStore>(2.0f, nullptr);
        SceneManager::instance().setRootSprite(root);
    }

    void TearDown() override {
        SceneManager::resetInstance();
        Popup::resetShared();
        Juggler::shared().clear();
        Common::reset();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
        PlatformServices::reset();
        DeviceInfo::reset();
    }

    // Desktop ("Linux"), iOS ("iPhone OS 16.1") or Android (version text "AND ...").
    void installPlatform(const std::string& os, const std::string& version) {
        PlatformServices services;
        services.browser = browser;
        services.systemInfo = std::make_shared<FixedSystemInfo>(os, version, "", 160.0);
        PlatformServices::install(services);
        DeviceInfo::reset();
    }

    // A window of w x h pixels at 160 dpi: the app area is w x (h - 50) pixels, 320 units wide.
    static void sizeScreen(double w, double h) {
        MultipleScreenSizeHelper::Environment env;
        env.stageRect = [w, h] { return ScreenRect{0, 0, w, h}; };
        MultipleScreenSizeHelper::setEnvironment(env);
        ASSERT_TRUE(MultipleScreenSizeHelper::applySizing());
    }

    // Advances the juggler in 1/30 s frames.
    static void step(double seconds) {
        const double frame = 1.0 / 30.0;
        for (double t = 0; t < seconds - 1e-9; t += frame)
            Juggler::shared().advance(std::min(frame, seconds - t));
    }

    void tap(float x, float y) {
        stage->handleTouch(0, TouchPhase::Began, x, y);
        stage->handleTouch(0, TouchPhase::Ended, x, y);
    }

    int clicks() const {
        int n = 0;
        for (const auto& s : audio->starts())
            if (s.path == "sounds/kachi03.mp3") ++n;
        return n;
    }

    // Registers a LoggingScene under `name`; the last one made is kept in `made`.
    void registerLogging(const std::string& name, std::vector<SceneItemRecord> records = {}) {
        Common::registerClass(name, [this, name, records](const std::optional<std::string>&) {
            auto scene = SceneBase::create<LoggingScene>(records, &log, name);
            made[name] = scene;
            return scene;
        });
    }

    std::shared_ptr<RecordingAudioOutput> audio = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<SdlTextEngine> text;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> root;
    std::vector<std::string> log;
    std::map<std::string, std::weak_ptr<LoggingScene>> made;
};

}  // namespace talvane
