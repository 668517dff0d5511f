// Start-up from the native stage to the menu: the order of the flags and the authentication, the loading
// screen fed by the main store only, the hand-over without a transition and the loading screen's removal
// 0.15 s later.
#include <filesystem>
#include <fstream>

#include "EmbeddedAssets.hpp"
#include "StartupFixture.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

TEST_F(StartupFixture, SizesBeforeTheRootAndAuthenticatesOnlyOnceTheRootExists) {
    boot();
    EXPECT_TRUE(app->isAssetsReady());
    EXPECT_TRUE(app->isScreenReady());
    EXPECT_FALSE(app->isDisplayReady());
    EXPECT_EQ(gameCenter->authenticationRequests, 0);
    EXPECT_EQ(Common::stage, stage);

    // The desktop shows no ads, so no band: the stage fills 432 x 768 at 1.35 pixels a unit.
    const StageLayout layout = resize(WINDOW_W, WINDOW_H);
    EXPECT_EQ(layout.viewport, (PixelRect{0, 0, 432, 768}));
    EXPECT_FLOAT_EQ(layout.stageWidth, 320.0f);
    EXPECT_FLOAT_EQ(layout.stageHeight, 569.0f);
    EXPECT_EQ(gameCenter->authenticationRequests, 0);

    frame();
    EXPECT_TRUE(app->isDisplayReady());
    EXPECT_EQ(gameCenter->authenticationRequests, 1);
    // Every later resize asks again.
    resize(540, 1010);
    EXPECT_EQ(gameCenter->authenticationRequests, 2);
    EXPECT_FLOAT_EQ(stage->stageHeight(), std::round(320.0f * 1010 / 540));
}

TEST_F(StartupFixture, AWindowWithNoRoomAboveTheBandShowsTheWholeOutput) {
    boot();
    // No band on the desktop: even a flat window has room, for a portrait area at its centre.
    const StageLayout layout = resize(200, 40);
    EXPECT_EQ(layout.viewport, (PixelRect{85, 0, 30, 40}));
    EXPECT_FLOAT_EQ(layout.stageHeight, 427.0f);
}

// A landscape window: the menu keeps its portrait shape at full height in the middle, and the rest of the
// window shows the table's felt colour, not black.
TEST_F(StartupFixture, AWideWindowShowsThePortraitAppAreaCentredWithTheFeltBesideIt) {
    boot();
    ASSERT_TRUE(runToMenu());
    const StageLayout layout = resize(1200, 700);
    EXPECT_EQ(layout.viewport, (PixelRect{338, 0, 525, 700}));
    EXPECT_FLOAT_EQ(layout.stageHeight, 427.0f);
    EXPECT_EQ(stage->marginColor(), Main::MARGIN_COLOR);
    frame();

    OffscreenCanvas window(1200, 700, 320.0f * 1200 / 525, std::string(TALVANE_ASSET_DIR) + "/fonts");
    ASSERT_TRUE(window.ok()) << window.error();
    window.setViewport(layout.viewport.x, layout.viewport.y, layout.viewport.width, layout.viewport.height);
    ASSERT_TRUE(window.render(*stage, true));
    for (Point p : {Point{20, 350}, Point{1180, 30}, Point{300, 690}})
        EXPECT_EQ(window.pixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF, Main::MARGIN_COLOR);
    // The menu's own felt, greener than black, fills the middle.
    const uint32_t middle = window.pixel(600, 600);
    EXPECT_GT((middle >> 8) & 0xFF, 0x30u);
    std::string error;
    EXPECT_TRUE(PictureFile::savePng(window.picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/menu_landscape.png", error))
        << error;
}

TEST_F(StartupFixture, TheLoadingScreenCoversTheAppAreaAndTheBarFollowsTheMainStore) {
    boot();
    frame();
    const auto root = app->displayMain();
    ASSERT_TRUE(root && root->loadingBackground() && root->progressBar());
    EXPECT_EQ(root->loadingBackground()->color(), 0x000000u);
    EXPECT_FLOAT_EQ(root->loadingBackground()->rectWidth(), 320.0f);
    // The app area is 768 / 1.35 units high.
    const float h = 768.0f / 1.35f;
    EXPECT_FLOAT_EQ(root->loadingBackground()->rectHeight(), h);
    const Rectangle bar = root->progressBar()->getBounds(stage.get());
    EXPECT_NEAR(bar.x + bar.width / 2, 160.0f, 1e-3);
    EXPECT_NEAR(bar.y + bar.height / 2, 0.65f * h, 1e-3);
    EXPECT_NEAR(bar.width, 175.0f, 1e-3);
    EXPECT_EQ(sound->starts().at(0).path, "sounds/silent.mp3");
    EXPECT_DOUBLE_EQ(sound->starts().at(0).volume, 0.0);

    float last = root->progressBar()->ratio();
    bool rose = false;
    while (!root->isMainAssetsLoaded()) {
        frame();
        ASSERT_GE(root->progressBar()->ratio(), last);
        rose |= root->progressBar()->ratio() > last && root->progressBar()->ratio() < 1.0f;
        last = root->progressBar()->ratio();
        ASSERT_LT(clock.now(), 5.0) << "the main store never finished";
    }
    EXPECT_TRUE(rose) << "the bar should show steps between empty and full";
    ASSERT_TRUE(Common::mainAssets);
    for (const char* name : {"BgMC", "S01MC", "AppIconSlotMC", "DiscardButtonMC", "question"}) {
        EXPECT_TRUE(Common::mainAssets->getTexture(name)) << name;
    }
    EXPECT_TRUE(Common::mainAssets->getByteArray("enMo"));
    EXPECT_FLOAT_EQ(Common::mainAssets->getTexture("BgMC")->width(), 320.0f);
    EXPECT_TRUE(Common::mainAssets->errors().empty());
}

TEST_F(StartupFixture, TheMenuArrivesWithoutATransitionAndTheLoadingScreenLeaves015sLater) {
    boot();
    while (!app->isMenuShown()) {
        frame();
        ASSERT_LT(clock.now(), 5.0);
    }
    const auto root = app->displayMain();
    EXPECT_EQ(SceneManager::instance().rootSprite(), root);
    // Handed over this frame: on display in front of the loading screen, on the stack by the next frame.
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<MenuScene>(root->getChildAt(2)));
    EXPECT_FLOAT_EQ(root->getChildAt(2)->alpha(), 1.0f);
    const double handedOver = clock.now();
    frame();
    ASSERT_TRUE(menu());
    EXPECT_FALSE(menu()->canPopScene());
    EXPECT_FALSE(SceneManager::instance().isTransitioning());

    while (clock.now() - handedOver < 0.15 - 1e-6) {
        EXPECT_TRUE(root->progressBar()) << "left at " << clock.now() - handedOver;
        frame(0.01);
    }
    frame(0.01);
    EXPECT_FALSE(root->progressBar());
    EXPECT_FALSE(root->loadingBackground());
    ASSERT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->getChildAt(0), menu());
}

TEST_F(StartupFixture, ASlowerThemeStoreKeepsTheLoadingScreenAtAFullBar) {
    // An asset folder with the real files and a theme of many small files.
    const fs::path dir = fs::temp_directory_path() / ("talvane-theme-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / EmbeddedAssets::THEME_FOLDER);
    for (const auto& e : EmbeddedAssets::entries())
        fs::create_symlink(fs::path(TALVANE_ASSET_DIR) / e.file, dir / e.file);
    for (int i = 0; i < 40; ++i)
        std::ofstream(dir / EmbeddedAssets::THEME_FOLDER / ("part" + std::to_string(i) + ".txt")) << i;

    boot("ja", dir.string());
    frame();
    const auto root = app->displayMain();
    while (!root->isMainAssetsLoaded())
        frame();
    ASSERT_FALSE(root->isThemeAssetsLoaded()) << "the theme should still be loading";
    EXPECT_FLOAT_EQ(root->progressBar()->ratio(), 1.0f);
    while (!root->isThemeAssetsLoaded()) {
        EXPECT_FALSE(app->isMenuShown());
        EXPECT_FALSE(SceneManager::instance().rootSprite());
        EXPECT_FLOAT_EQ(root->progressBar()->ratio(), 1.0f);
        frame();
    }
    EXPECT_TRUE(app->isMenuShown());
    EXPECT_TRUE(Common::themeAssets->getByteArray("part7"));
    fs::remove_all(dir);
}

// The four-colour decks are loaded at start only when the setting is on; otherwise the first call for them
// loads them into the main store, once.
TEST_F(StartupFixture, TheFourColourDecksLoadOnlyWhenTheSettingAsksForThem) {
    for (const int on : {0, 1}) {
        SCOPED_TRACE(on);
        reset();
        boot();
        Setting::resetInstance();
        Setting::i().set(Setting::FOUR_COLOR_DECK, on);  // false when it already is
        ASSERT_EQ(Setting::i().get(Setting::FOUR_COLOR_DECK), on);
        ASSERT_TRUE(runToMenu());
        const auto store = Common::mainAssets;
        EXPECT_EQ(static_cast<bool>(store->getTexture("cards_4c")), on == 1);
        EXPECT_EQ(static_cast<bool>(store->getTexture("d07s_4c")), on == 1);
        EXPECT_EQ(static_cast<bool>(Common::fourColorDeckLoader), on == 0);
        Common::loadFourColorDeck();
        EXPECT_TRUE(store->getTexture("cards_4c"));
        EXPECT_TRUE(store->getTexture("D05MC_4c"));
        EXPECT_TRUE(store->getTexture("d07s_4c"));
        EXPECT_TRUE(store->getTexture("D05MC"));
        EXPECT_FALSE(Common::fourColorDeckLoader);
        EXPECT_TRUE(EmbeddedAssets::neededAmong(store->failedNames()).empty());
        app.reset();
        Setting::resetInstance();
    }
}

TEST_F(StartupFixture, TheFourSceneNamesAreRegisteredBeforeTheMenuIsMade) {
    boot();
    ASSERT_TRUE(runToMenu());
    for (const char* name : {"MenuScene", "GameScene", "SettingScene", "ScoreScene"}) {
        EXPECT_TRUE(Common::isRegistered(name)) << name;
    }
}

TEST_F(StartupFixture, ComingBackFromTheBackgroundPlaysTheSilentSound) {
    boot();
    ASSERT_TRUE(runToMenu());
    const std::size_t before = sound->starts().size();
    app->onActivation(false);
    app->onActivation(true);
    ASSERT_EQ(sound->starts().size(), before + 1);
    EXPECT_EQ(sound->starts().back().path, "sounds/silent.mp3");
    EXPECT_DOUBLE_EQ(sound->starts().back().volume, 0.0);
}

}  // namespace
}  // namespace talvane
