// A headless table: the built atlases, the real engine on fresh in-memory stores, recording sound and
// game center, a stepped clock driving timers and the shared juggler, and a record of every command the
// scene sends. The tree it grows:
//   Stage (320 x 480)
//   └── GameScene
//       ├── sceneMC ─ bgMC, GameLayer (grid, deck pile, seats, labels), top strip, the four text buttons
//       └── action buttons (play/pass/cancel, Joker question, skip) and popups
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "framework/SceneManager.hpp"
#include "game/GameScene.hpp"
#include "game/view/CardSmallView.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/RecordingGameCenter.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Juggler.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "storage/SharedObject.hpp"

namespace talvane::testing {

inline std::shared_ptr<AssetStore> tableAssets() {
    static std::shared_ptr<AssetStore> store = [] {
        auto s = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
        for (const char* f :
             {"cards", "cards_gray2x", "cards_small", "cards_4c", "cards_small_4c", "menu2x"}) {
            s->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".png");
            s->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".json");
        }
        s->loadAllNow();
        return s;
    }();
    return store;
}

class GameSceneTest : public ::testing::Test {
  protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        cleanUp();
        SharedObject::setLocation(":memory:");
        GetText::init("ja", TALVANE_ASSET_DIR);
        PlatformServices services;
        services.gameCenter = gameCenter;
        PlatformServices::install(services);
        sound = std::make_shared<RecordingAudioOutput>();
        SoundManager::setOutput(sound);
        canvas =
            std::make_unique<OffscreenCanvas>(320, 480, 320.0f, std::string(TALVANE_ASSET_DIR) + "/fonts");
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        stage = std::make_shared<Stage>(320.0f, 480.0f);
        Common::stage = stage;
        Common::mainAssets = tableAssets();
        context = GameSceneContext{};
        context.clock = &clock;
        // Computer players and the deal (seeded from the stepped clock) repeat from run to run.
        context.uniform = [gen = std::make_shared<std::mt19937>(20261223)] {
            return std::uniform_real_distribution<double>(0.0, 1.0)(*gen);
        };
        context.commandObserver = [this](const JsonCmd& c) {
            sent.push_back(c);
            sentAt.push_back(Juggler::shared().time());
        };
    }
    void TearDown() override {
        if (scene) scene->removeFromParent();
        scene.reset();
        cleanUp();
    }
    static void cleanUp() {
        Juggler::shared().clear();
        Popup::resetShared();
        SceneManager::resetInstance();
        Common::reset();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
        PlatformServices::reset();
        GetText::reset();
        Rule::resetInstance();
        Setting::resetInstance();
        Score::resetInstance();
        SharedObject::setLocation(":memory:");
    }
    // Stores a setting before the scene reads it.
    void setSetting(const std::string& key, int value) {
        TalvaneGameEngine engine;
        JsonCmd c = JsonCmd::create("setS", nlohmann::json::array({key, value}));
        engine.recvCmd(c);
        ASSERT_TRUE(c.succeeded()) << key;
    }
    // Writes a setting into the store as it stands, past the engine's range check (an old or damaged record).
    void storeSettingRaw(const std::string& key, int value) {
        setSetting("gSpeed", 200);  // makes the record exist with every key
        auto store = SharedObject::getLocal("Setting");
        store->data()["mDic"][key] = value;
        ASSERT_TRUE(store->flush());
        Setting::resetInstance();
    }
    void setRule(const std::string& key, int value) {
        TalvaneGameEngine engine;
        JsonCmd c = JsonCmd::create("setR", nlohmann::json::array({key, value}));
        engine.recvCmd(c);
        ASSERT_TRUE(c.succeeded()) << key;
    }
    // A table scene on this fixture's clock, random source and command record.
    std::shared_ptr<GameScene> newTable() const { return SceneBase::create<GameScene>(context); }
    void makeScene() {
        scene = newTable();
        ASSERT_TRUE(scene);
        stage->addChild(scene);
    }
    void frame(double dt = FRAME) {
        clock.advance(dt);
        Juggler::shared().advance(dt);
        SoundManager::update();
    }
    void run(double seconds) {
        for (double left = seconds; left > 1e-9; left -= FRAME)
            frame(std::min(FRAME, left));
    }
    // Frames until `done` holds (at most `limit` seconds of them); false if it never does.
    template <class F>
    bool runUntil(F done, double limit = 60.0) {
        for (double t = 0; t < limit; t += FRAME) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool humanTurn() const { return scene->humanInputType() == HumanInputType::Discard; }
    std::vector<std::string> names(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < sent.size(); ++i)
            out.push_back(sent[i].cmd);
        return out;
    }
    std::size_t countOf(const std::string& cmd, std::size_t from = 0) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < sent.size(); ++i)
            n += sent[i].cmd == cmd;
        return n;
    }
    // Plays on (the human's seat lets the engine choose) until `found` holds on a human turn; false when
    // it never does within `games` games.
    template <class F>
    bool playUntilHumanTurn(F found, int games = 6) {
        for (int g = 0; g < games; ++g) {
            bool ok = runUntil(
                [&] {
                    if (!humanTurn()) return scene->engine().state() == "game_complete";
                    if (found()) return true;
                    scene->turnLoop().inputDiscard("auto");
                    return false;
                },
                300.0);
            if (ok && humanTurn()) return true;
            scene->onNextGame();
        }
        return false;
    }
    // Plays on until `found` holds, the human's seat letting the engine choose; next game on a finished one.
    template <class F>
    bool playUntil(F found, double limit = 900.0) {
        return runUntil(
            [&] {
                if (found()) return true;
                if (humanTurn()) scene->turnLoop().inputDiscard("auto");
                if (scene->engine().state() == "game_complete") scene->onNextGame();
                return false;
            },
            limit);
    }
    // A stage point on which the human's hand finds `card` (cards overlap; later ones lie on top).
    std::optional<Point> pointOn(const std::shared_ptr<CardView>& card) const {
        Rectangle b = card->getBounds(stage.get());
        for (float fy = 0.5f; fy > 0.05f; fy -= 0.2f) {
            for (float fx = 0.1f; fx < 0.95f; fx += 0.1f) {
                Point p{b.x + b.width * fx, b.y + b.height * fy};
                if (scene->getPlayerViewManager()->getMouseDownCard(p) == card) return p;
            }
        }
        return std::nullopt;
    }
    void touch(Point p, TouchPhase phase) { stage->handleTouch(1, phase, p.x, p.y); }
    void tap(Point p) {
        touch(p, TouchPhase::Began);
        touch(p, TouchPhase::Ended);
    }
    std::shared_ptr<PlayerView> human() const { return scene->getPlayerViewManager()->getHumanPlayer(); }
    std::vector<std::string> soundsPlayed(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& s = sound->starts();
        for (std::size_t i = from; i < s.size(); ++i)
            out.push_back(s[i].path.substr(s[i].path.rfind('/') + 1));
        return out;
    }

    Clock clock;
    // Handed to every table the fixture makes; cases may change it before makeScene.
    GameSceneContext context;
    std::shared_ptr<RecordingGameCenter> gameCenter = std::make_shared<RecordingGameCenter>();
    std::shared_ptr<RecordingAudioOutput> sound;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<GameScene> scene;
    std::vector<JsonCmd> sent;
    std::vector<double> sentAt;  // shared juggler time of each command
};

}  // namespace talvane::testing
