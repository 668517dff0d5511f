// The in-game help, opened from the table's "ヘルプ" (and through openHelp, which the keyboard uses), in
// Japanese and English: pushed over the paused table, every section there, scrolling by drag, wheel and
// keys below the header, the maker's page as a link, and the close button or the back key bringing the
// table back.
//   Stage ─ SceneManager root ─ GameScene (paused under) ─ HelpScene ─ sceneMC ─ bgMC, window ─ page, header
#include <gtest/gtest.h>

#include "Config.hpp"
#include "GameSceneFixture.hpp"
#include "game/DisplayMain.hpp"
#include "game/HelpScene.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/services/RecordingBrowser.hpp"

namespace talvane::testing {
namespace {

class HelpSceneTest : public GameSceneTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void startManagedTable() {
        Common::lang = GetParam();
        GetText::init(GetParam(), TALVANE_ASSET_DIR);
        PlatformServices services;
        services.gameCenter = gameCenter;
        services.browser = browser;
        PlatformServices::install(services);
        auto root = std::make_shared<Sprite>();
        stage->addChild(root);
        SceneManager::instance().setRootSprite(root);
        DisplayMain::registerScenes(context);
        scene = newTable();
        ASSERT_TRUE(scene);
        SceneManager::instance().pushScene(scene);
        run(0.1);
        ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    }
    std::shared_ptr<HelpScene> help() const {
        return std::dynamic_pointer_cast<HelpScene>(SceneManager::instance().currentScene());
    }
    void tapCentre(const DisplayObject& o) {
        const Rectangle b = o.getBounds(stage.get());
        tap({b.x + b.width / 2, b.y + b.height / 2});
    }
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
};

TEST_P(HelpSceneTest, TheTablesHelpButtonOpensHowToPlayInTheGamesLanguage) {
    const bool english = std::string(GetParam()) == "en";
    startManagedTable();
    tapCentre(*scene->sceneItem("helpButton2MC"));
    run(0.5);
    auto page = help();
    ASSERT_TRUE(page);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(browser->opened.empty()) << "the help is a page of the game, not the browser";
    const std::vector<std::string> want =
        english ? std::vector<std::string>{"The aim",
                                           "The 7s come first",
                                           "Building outward from the 7",
                                           "Passes and the pass limit",
                                           "Forbidden finishes",
                                           "Joker",
                                           "Tunnel",
                                           "Score",
                                           "Controls"}
                : std::vector<std::string>{"ゲームの目的", "まず7を並べます", "7から外側へ", "パスと上限",
                                           "禁止上がり",   "ジョーカー",      "トンネル",    "得点",
                                           "操作"};
    EXPECT_EQ(page->headings(), want);
    // Pictures from the grid's own card art.
    int pictures = 0;
    for (const auto& child : page->page()->children())
        pictures += std::dynamic_pointer_cast<Image>(child) != nullptr;
    EXPECT_GE(pictures, 15);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    EXPECT_TRUE(PictureFile::savePng(
        canvas->picture(), std::string(TALVANE_BINARY_DIR) + "/help-" + GetParam() + ".png", error));

    // A drag up scrolls the page, within its length; the keys scroll too.
    EXPECT_GT(page->maxScroll(), 100.0f);
    touch({160, 400}, TouchPhase::Began);
    touch({160, 250}, TouchPhase::Moved);
    touch({160, 250}, TouchPhase::Ended);
    EXPECT_NEAR(page->scrollY(), -150.0f, 0.5f);
    // The scrolled page shows only below the header.
    const Rectangle shown = page->viewport()->getBounds(stage.get());
    EXPECT_GE(shown.y, HelpScene::HEADER_HEIGHT - 0.5f);
    EXPECT_LE(shown.y + shown.height, stage->stageHeight() + 0.5f);
    // The wheel: a notch towards the user scrolls down, away from the user back up, never past the top.
    stage->handleWheel(160, 300, 0, -1);
    EXPECT_NEAR(page->scrollY(), -150.0f - HelpScene::WHEEL_SCROLL, 0.5f);
    stage->handleWheel(160, 300, 0, 20);
    EXPECT_NEAR(page->scrollY(), 0.0f, 0.5f);
    page->scrollTo(-150.0f);
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::PAGE_DOWN);
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::PAGE_DOWN);
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::PAGE_DOWN);
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::PAGE_DOWN);
    EXPECT_NEAR(page->scrollY(), -page->maxScroll(), 0.5f);
    // The maker's page is a link at the foot.
    run(0.1);
    tapCentre(*page->linkButton());
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened.back(), Config::HELP_PAGE_URL());

    // The close button brings the table back, resumed.
    tapCentre(*page->closeButton());
    run(0.5);
    EXPECT_EQ(SceneManager::instance().currentScene(), scene);
    EXPECT_FALSE(scene->isPaused() && !scene->getPausePopup()->isShown());

    // openHelp is the same page; the back key closes it.
    scene->openHelp();
    run(0.5);
    ASSERT_TRUE(help());
    EXPECT_TRUE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
    run(0.5);
    EXPECT_EQ(SceneManager::instance().currentScene(), scene);
}
INSTANTIATE_TEST_SUITE_P(Languages, HelpSceneTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace talvane::testing
