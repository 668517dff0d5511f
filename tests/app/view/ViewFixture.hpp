// A table host for the view tests: the real card atlases (loaded once), a stepped clock, a game layer of
// 320 x 440 units on a stage, the shared animation timeline on the shared juggler, and a recorded input
// type and suit order. Built card views come from stepping the clock until the manager reports back.
//
//   Stage
//   └── GameLayer (the game area 320 x 440)
//       ├── DiscardView (added when the card views are done)
//       └── deck pile / seats, as each test builds them
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/view/CardViewManager.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/tween/Juggler.hpp"
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

namespace talvane::testing {

// The card atlases at 3 pixels per unit, so a large card's images are 60 x 90 units; the menu atlas at 2.
inline AssetStore& cardAssets() {
    static AssetStore* store = [] {
        auto* s = new AssetStore(3.0f, std::make_shared<SdlImageDecoder>());
        for (const char* f : {"cards", "cards_gray2x", "cards_small"}) {
            s->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".png");
            s->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".json");
        }
        s->loadAllNow();
        return s;
    }();
    return *store;
}

inline AssetStore& menuAssets() {
    static AssetStore* store = [] {
        auto* s = new AssetStore(2.0f, std::make_shared<SdlImageDecoder>());
        s->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.png");
        s->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.json");
        s->loadAllNow();
        return s;
    }();
    return *store;
}

class FakeHost : public GameViewHost {
  public:
    FakeHost() {
        stage->addChild(layer);
        animation = std::make_shared<TimeLineCustom>("shared", TimelineOptions{.paused = true});
    }
    std::shared_ptr<GameLayer> getGameLayer() override { return layer; }
    Rectangle getGameArea() const override { return area; }
    TimeLineCustom& getAnimationTimeline() override { return *animation; }
    std::vector<int> getCardSuitOrder() override {
        ++suitOrderQueries;
        return suitOrder;
    }
    HumanInputType humanInputType() const override { return inputType; }
    Clock& getClock() override { return clock; }
    std::shared_ptr<Texture> getTexture(const std::string& name) override {
        if (!withTextures) return nullptr;
        return cardAssets().getTexture(name);
    }
    CardViewManager* getCardViewManager() override { return cards.get(); }

    // Builds the card views by stepping the clock 1 ms at a time; false when they never finish.
    bool buildCards() {
        bool done = false;
        cards = std::make_unique<CardViewManager>(*this, [&done] { done = true; });
        for (int i = 0; i < 100 && !done; ++i)
            clock.advance(0.001);
        return done;
    }

    Rectangle area{0, 0, 320, 440};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480, 0x000000);
    std::shared_ptr<GameLayer> layer = std::make_shared<GameLayer>();
    std::shared_ptr<TimeLineCustom> animation;
    std::vector<int> suitOrder{0, 2, 3, 1};
    HumanInputType inputType = HumanInputType::Discard;
    int suitOrderQueries = 0;
    bool withTextures = true;
    Clock clock;
    std::unique_ptr<CardViewManager> cards;
};

// Seat records: id i, the human at `humanId`, hands as given.
inline std::vector<PlayerPublicView> seatRecords(const std::vector<std::vector<std::string>>& hands,
                                                 int humanId = 0) {
    std::vector<PlayerPublicView> out;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        PlayerPublicView p;
        p.id = static_cast<int>(i);
        p.type = static_cast<int>(i) == humanId ? 1 : 2;
        p.name = static_cast<int>(i) == humanId ? "あなた" : "CPU" + std::to_string(i);
        p.rank = "ふつう";
        p.cards = hands[i];
        out.push_back(p);
    }
    return out;
}

// Runs the shared juggler for `seconds` in frames of 1/60 s.
inline void runFrames(double seconds) {
    for (double left = seconds; left > 1e-9; left -= 1.0 / 60.0)
        Juggler::shared().advance(std::min(1.0 / 60.0, left));
}

}  // namespace talvane::testing
