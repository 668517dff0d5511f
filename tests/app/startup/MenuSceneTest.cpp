// The menu: its items where the layout puts them in both languages, the taps and what they do, the back
// key left to the platform, a taller screen, and the picture it draws.
#include <filesystem>

#include "StartupFixture.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "game/GameScene.hpp"
#include "game/HelpScene.hpp"
#include "game/MenuScene.hpp"
#include "game/OptionHostScene.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/TalvaneGameEngine.hpp"

namespace talvane {
namespace {

// The background is 480 units high; on the app area (531.85 units high on a 432 x 768 window) every item
// moves down by that height / 480.
float appHeight() {
    return static_cast<float>(MultipleScreenSizeHelper::appRect().height);
}

TEST_F(StartupFixture, TheMenuShowsItsItemsInDrawingOrderWhereTheLayoutPutsThem) {
    boot();
    ASSERT_TRUE(runToMenu());
    const float RATIO = appHeight() / 480;
    struct Case {
        const char* name;
        float x, y;
        const char* text;
        uint32_t color;
    };
    const Case cases[] = {
        {"titleMC", 160, 130.4f, "  Talvane！", 0xFFCC00},
        {"startButtonMC", 160, 226, "スタート", 0xFFFFFF},
        {"scoreButtonMC", 160, 270.65f, "成績", 0xFFFFFF},  // white as the others: no false focus
        {"settingButtonMC", 160, 315.3f, "設 定", 0xFFFFFF},
        {"helpButtonMC", 160, 360, "ヘルプ", 0xFFFFFF},
        {"privacyButtonMC", 250, 362, "privacy policy", 0xFFFFFF},
    };
    const auto& mc = menu()->sceneMC();
    EXPECT_EQ(mc->getChildAt(0), item("bgMC"));
    EXPECT_NEAR(appHeight(), 568.89f, 0.01f);  // 768 / 1.35, no ad band on the desktop
    EXPECT_FLOAT_EQ(item("bgMC")->height(), appHeight());
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(item(c.name));
        EXPECT_EQ(mc->getChildIndex(item(c.name).get()), index++);
        EXPECT_EQ(textOf(c.name), c.text);
        const Point centre = centreOf(c.name);
        EXPECT_NEAR(centre.x, c.x, 0.5f);
        EXPECT_NEAR(centre.y, c.y * RATIO, 0.5f);
        auto field = std::dynamic_pointer_cast<TextField>(
            std::dynamic_pointer_cast<DisplayObjectContainer>(item(c.name))->getChildAt(0));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->color(), c.color);
    }
    // The icon slots fix the icons' places and are never seen.
    ASSERT_EQ(menu()->iconSlotBounds().size(), 3u);
    const float slotX[] = {90, 160, 230};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(mc->contains(item(MenuScene::ICON_SLOT_NAMES[i]).get()));
        const Rectangle b = menu()->iconSlotBounds()[i];
        EXPECT_NEAR(b.x + b.width / 2, slotX[i], 0.01f);
        EXPECT_NEAR(b.y + b.height / 2, 419.15f * RATIO, 0.01f);
        EXPECT_NEAR(b.width, 56.0f, 0.01f);
    }
    EXPECT_EQ(mc->numChildren(), 10) << "the seven items and the three own-app icons";
}

TEST_F(StartupFixture, InEnglishEveryTextButThePrivacyLinkIsTranslated) {
    boot("en");
    // textOf goes through the current menu, so nothing below may run unless the menu was reached.
    ASSERT_TRUE(runToMenu());
    EXPECT_EQ(textOf("titleMC"), "Talvane!");  // no balancing blanks in English
    EXPECT_EQ(textOf("startButtonMC"), "Start");
    EXPECT_EQ(textOf("scoreButtonMC"), "Scores");
    EXPECT_EQ(textOf("settingButtonMC"), "Settings");
    EXPECT_EQ(textOf("helpButtonMC"), "Help");
    EXPECT_EQ(textOf("privacyButtonMC"), "privacy policy");
}

TEST_F(StartupFixture, EachButtonClicksAndOpensItsPageOrPushesItsScene) {
    boot();
    ASSERT_TRUE(runToMenu());
    // Ten frames are a third of a second, longer than the 0.15 s for which the loading screen
    // outlives the hand-over, so the taps meet a settled tree.
    for (int i = 0; i < 10; ++i)
        frame();
    // Kept so that the end of each round can tell this very menu from a newly built one.
    const auto shown = menu();
    struct Case {
        const char* name;
        const char* page;   // "" : no page
        const char* scene;  // "" : no scene; else the pushed scene's first screen
    };
    // "ヘルプ" opens the in-game help scene (HelpSceneTest); the maker's page is a link there.
    const Case cases[] = {{"scoreButtonMC", "", "Score"},
                          {"settingButtonMC", "", "Setting"},
                          {"privacyButtonMC", "https://veskaro.com/privacy.html", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sound starts and opened pages pile up over the whole test, and start-up has already
        // played a sound. Each round therefore compares with the counts taken just before its tap.
        const std::size_t sounds = sound->starts().size();
        const std::size_t pages = browser->opened.size();
        const Point p = centreOf(c.name);
        tap(p.x, p.y);
        // One tap must start exactly one sound. The assertion also guards the calls to back()
        // below.
        ASSERT_EQ(sound->starts().size(), sounds + 1);
        EXPECT_EQ(sound->starts().back().path, "sounds/kachi03.mp3");
        EXPECT_NEAR(sound->starts().back().volume, 0.8, 1e-6);
        ASSERT_FALSE(SoundManager::activeSounds().empty());
        EXPECT_EQ(SoundManager::activeSounds().back()->tag(), "System");
        // An empty string's first character is the terminating zero, so this is false for rows
        // without a page.
        if (*c.page) {
            ASSERT_EQ(browser->opened.size(), pages + 1);
            EXPECT_EQ(browser->opened.back(), c.page);
        } else {
            EXPECT_EQ(browser->opened.size(), pages);
        }
        // Twenty frames, two thirds of a second, let a pushed scene finish its transition before
        // the stack is looked at.
        for (int i = 0; i < 20; ++i)
            frame();
        if (*c.scene) {
            // Pushed over the menu; the back key takes it away again.
            const auto& scenes = SceneManager::instance().scenes();
            ASSERT_EQ(scenes.size(), 2u);
            auto pushed = std::dynamic_pointer_cast<OptionHostScene>(scenes.back());
            ASSERT_TRUE(pushed);
            EXPECT_EQ(pushed->firstScreen(), c.scene);
            // A true result means the pushed scene took the key. On the bare menu the same key
            // gives false.
            EXPECT_TRUE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
            for (int i = 0; i < 20; ++i)
                frame();
        }
        // Checked for the privacy link too, which pushes nothing. The next round taps the same
        // menu, so the stack must be back to one scene and the root must accept touches again.
        EXPECT_EQ(menu(), shown);
        EXPECT_EQ(SceneManager::instance().scenes().size(), 1u);
        EXPECT_FALSE(SceneManager::instance().isTransitioning());
        EXPECT_TRUE(SceneManager::instance().rootSprite()->touchable());
    }
}

TEST_F(StartupFixture, StartReplacesTheMenuWithTheTable) {
    boot();
    ASSERT_TRUE(runToMenu());
    for (int i = 0; i < 10; ++i)
        frame();
    const Point p = centreOf("startButtonMC");
    tap(p.x, p.y);
    for (int i = 0; i < 40; ++i)
        frame();
    // One scene on the stack shows that the menu was replaced; a push would have left two.
    ASSERT_EQ(SceneManager::instance().scenes().size(), 1u);
    EXPECT_NE(dynamic_cast<GameScene*>(SceneManager::instance().currentScene().get()), nullptr);
    EXPECT_FALSE(SceneManager::instance().isTransitioning());
}

TEST_F(StartupFixture, TheBackKeyOnTheMenuIsLeftToThePlatform) {
    boot();
    ASSERT_TRUE(runToMenu());
    const std::size_t sounds = sound->starts().size();
    // False tells the caller that nobody on the stage consumed the key. The frame that follows
    // gives any delayed reaction the chance to show up as a sound or a changed scene.
    EXPECT_FALSE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
    frame();
    EXPECT_EQ(sound->starts().size(), sounds);
    EXPECT_TRUE(menu());
}

TEST_F(StartupFixture, ATallerScreenStretchesTheBackgroundAndMovesItemsDownInProportion) {
    boot();
    ASSERT_TRUE(runToMenu());
    // Measured before the resize, to show below that items are moved but not stretched.
    const float titleHeight = item("titleMC")->height();
    resize(432, 868);  // 320 x 643 units
    ASSERT_FLOAT_EQ(stage->stageHeight(), 643.0f);
    // Read again after the resize, since the expected places depend on the new height. The score
    // button goes from about 321 to about 363 units down.
    const float h = appHeight();
    EXPECT_FLOAT_EQ(item("bgMC")->height(), h);
    EXPECT_NEAR(centreOf("scoreButtonMC").y, 270.65f * h / 480, 0.5f);
    EXPECT_NEAR(centreOf("privacyButtonMC").y, 362.0f * h / 480, 0.5f);
    EXPECT_FLOAT_EQ(item("titleMC")->height(), titleHeight);
    // The same size again changes nothing.
    resize(432, 868);
    // Places must be worked out from the layout's own y and not from where the item stands now.
    // Applying the ratio a second time would put the button near 486.
    EXPECT_NEAR(centreOf("scoreButtonMC").y, 270.65f * h / 480, 0.5f);
}

TEST_F(StartupFixture, TheMenuDrawsItsFeltTitleAndButtons) {
    boot();
    ASSERT_TRUE(runToMenu());
    for (int i = 0; i < 10; ++i)
        frame();
    const float RATIO = appHeight() / 480;
    ASSERT_TRUE(canvas->render(*stage, true));
    const float s = canvas->pixelScale();
    // Takes stage units and reads one canvas pixel. At 1.35 pixels a unit, the point 20, 250
    // becomes pixel 27, 337 after the fractions are cut off.
    const auto px = [&](float x, float y) {
        return canvas->pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    const auto red = [](uint32_t c) { return (c >> 16) & 0xFF; };
    const auto green = [](uint32_t c) { return (c >> 8) & 0xFF; };
    const auto blue = [](uint32_t c) { return c & 0xFF; };
    // Felt green where nothing is drawn.
    const uint32_t felt = px(20, 250);
    // The margin of 30 over red rules out black and grey, which have equal channels.
    EXPECT_GT(green(felt), red(felt) + 30);
    EXPECT_GT(green(felt), blue(felt));
    // Somewhere across the title's line there is its yellow, and across the start line its white.
    const auto anyPixel = [&](float y, auto predicate) {
        // Half a unit is 0.675 pixels at 1.35 pixels a unit, so the scan skips no pixel column
        // between its ends. It frees the check from knowing where the glyphs fall.
        for (float x = 20; x < 300; x += 0.5f) {
            if (predicate(px(x, y))) return true;
        }
        return false;
    };
    // The title's colour 0xFFCC00 is 255, 204, 0. The limits leave some room for blending at the
    // glyph edges.
    EXPECT_TRUE(
        anyPixel(130.4f * RATIO, [&](uint32_t c) { return red(c) > 220 && green(c) > 170 && blue(c) < 80; }));
    EXPECT_TRUE(
        anyPixel(226 * RATIO, [&](uint32_t c) { return red(c) > 230 && green(c) > 230 && blue(c) > 230; }));
    std::string error;
    const std::filesystem::path out =
        std::filesystem::path(TALVANE_BINARY_DIR) / "tests" / "app" / "menu-headless.png";
    // The folder is made before the picture is saved into it; a folder that already exists is no
    // error.
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(PictureFile::savePng(canvas->picture(), out.string(), error)) << error;
}

}  // namespace
}  // namespace talvane

namespace talvane {
namespace {

// "ヘルプ" on the menu pushes the in-game help over it.
TEST_F(StartupFixture, TheMenusHelpOpensHowToPlayInsideTheGame) {
    boot();
    ASSERT_TRUE(runToMenu());
    for (int i = 0; i < 10; ++i)
        frame();
    const Point p = centreOf("helpButtonMC");
    tap(p.x, p.y);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<HelpScene>(SceneManager::instance().currentScene()));
    // The browser is new for each test, so an empty list means that no page was opened since the
    // boot.
    EXPECT_TRUE(browser->opened.empty());
}

// "つづきから" shows under "スタート" only while a game in progress is saved, and opens the table.
TEST_F(StartupFixture, ContinueShowsUnderStartWhenAGameIsSaved) {
    // The round without a saved game comes first, before the engine has written one.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        boot();
        if (saved) {
            // Must follow boot, which chooses the in-memory store, and precede runToMenu, so that
            // the save exists when the menu is built.
            TalvaneGameEngine engine;
            for (const char* c : {"init", "new", "discard7", "start", "save"}) {
                JsonCmd cmd = JsonCmd::create(c);
                engine.recvCmd(cmd);
                // The engine leaves the outcome in the command it was given. The commands build on
                // one another, so a failed one ends the test with its name.
                ASSERT_TRUE(cmd.succeeded()) << c;
            }
        }
        ASSERT_EQ(MenuScene::hasSavedGame(), saved);
        ASSERT_TRUE(runToMenu());
        const auto button = menu()->continueButton();
        ASSERT_EQ(button != nullptr, saved);
        if (!saved) {
            // The fixture resets itself only around a whole test. Without this, the next round
            // would still find the old menu as the current scene, and runToMenu would return after
            // one frame without the new menu.
            SceneManager::resetInstance();
            Juggler::shared().clear();
            continue;
        }
        const Rectangle b = button->getBounds(stage.get());
        const Point start = centreOf("startButtonMC");
        // y grows downwards: the button's top lies below the centre of start and its bottom above
        // the centre of scores, a gap of about 53 units.
        EXPECT_GT(b.y, start.y);
        EXPECT_LT(b.y + b.height, centreOf("scoreButtonMC").y);
        tap(b.x + b.width / 2, b.y + b.height / 2);
        for (int i = 0; i < 40; ++i)
            frame();
        EXPECT_TRUE(dynamic_cast<GameScene*>(SceneManager::instance().currentScene().get()));
    }
}

}  // namespace
}  // namespace talvane
