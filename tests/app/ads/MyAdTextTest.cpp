// The table's own-app line and its native ad: the line under a tall game area at each new game and after
// a load (never on Android or a short table), only a deliberate tap opening it, the game-end ad resumed and
// suppressed with the scene, and a picture of a tall table. The tree:
//   Stage (320 x H) ─ GameScene ─ sceneMC ─ bgMC, GameLayer, strip, text buttons, myAdText (plate, "AD",
//   text)
//                               └ action buttons and popups
#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "app/game/GameSceneFixture.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/admediation/AdMediation.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane::ads {
namespace {

bool overlaps(const Rectangle& a, const Rectangle& b) {
    return !a.isEmpty() && !b.isEmpty() && a.left() < b.right() && b.left() < a.right() &&
           a.top() < b.bottom() && b.top() < a.bottom();
}

class AdTable : public testing::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        resetAdState();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        resetAdState();
    }
    // A screen whose app area is 320 x `height` units (one pixel per unit), the platform's fakes and the
    // promoted apps.
    void use(const std::string& platform, float height = 643.0f) {
        MultipleScreenSizeHelper::Environment env;
        env.stageRect = [height] { return ScreenRect{0, 0, 320, height + 50.0}; };
        MultipleScreenSizeHelper::setEnvironment(env);
        ASSERT_TRUE(MultipleScreenSizeHelper::applySizing());
        stage = std::make_shared<Stage>(320.0f, height);
        Common::stage = stage;
        fake.install(platform, gameCenter);
        Common::myAdConfig =
            std::make_shared<MyAdConfig>(TALVANE_ASSET_DIR, std::make_shared<SdlImageDecoder>());
        Common::adMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), clock);
    }
    bool started() {
        return runUntil([&] { return scene->engine().state() == "wait_discard"; });
    }
    int linksOnTable() const {
        int n = 0;
        for (const auto& child : scene->sceneMC()->children())
            n += child->name() == "myAdText";
        return n;
    }
    std::string lineText() const { return scene->getMyAdText()->text()->text(); }
    std::string textOf(std::size_t index) const { return Common::myAdConfig->getMyAdList()[index]->text; }

    FakePlatform fake;
};

TEST_F(AdTable, ATallTableShowsTheNextAppsLineUnderTheGameAreaAtEachNewGame) {
    use("Linux");
    MyAdIcon(std::nullopt, Rectangle{0, 0, 56, 56}, nullptr);  // the icons turn their own rotation
    makeScene();
    ASSERT_TRUE(started());
    ASSERT_TRUE(scene->getMyAdText());
    const auto& link = scene->getMyAdText()->link();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->parent(), scene->sceneMC().get());
    EXPECT_FLOAT_EQ(link->x(), 8.0f);
    EXPECT_FLOAT_EQ(link->y(), scene->getGameArea().height + 15.0f);
    EXPECT_FLOAT_EQ(scene->getGameArea().height, 603.0f);
    EXPECT_EQ(lineText(), textOf(0));
    EXPECT_FLOAT_EQ(scene->getMyAdText()->text()->fontSize(), 14.0f);
    EXPECT_EQ(scene->getMyAdText()->text()->color(), 0xFFFFFFu);
    const Rectangle b = link->getBounds(stage.get());
    EXPECT_GE(b.top(), scene->getGameArea().height) << "never over the game";
    EXPECT_LE(b.bottom(), stage->stageHeight());
    EXPECT_LE(b.right(), 320.0f);

    scene->onNextGame();
    EXPECT_EQ(lineText(), textOf(1));
    EXPECT_EQ(linksOnTable(), 1) << "the previous line is removed";
}

TEST_F(AdTable, NoLineOnAndroidOrOnAGameAreaOf450OrLess) {
    struct Case {
        std::string platform;
        float height;  // app area; the game area is 40 shorter above 460
        bool line;
    };
    const Case cases[] = {
        {DeviceInfo::ANDROID, 643, false},
        {DeviceInfo::IOS, 490, false},
        {DeviceInfo::IOS, 491, true},
        {"Linux", 480, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform + " " + std::to_string(c.height));
        use(c.platform, c.height);
        makeScene();
        ASSERT_TRUE(started());
        EXPECT_EQ(scene->getMyAdText() != nullptr, c.line) << scene->getGameArea().height;
        EXPECT_EQ(linksOnTable(), c.line ? 1 : 0);
        scene->removeFromParent();
        scene.reset();
        Common::adMediation.reset();
    }
}

TEST_F(AdTable, OnlyATapThatStaysNearTheLineOpensTheApp) {
    use("Linux");
    makeScene();
    ASSERT_TRUE(started());
    const auto& link = scene->getMyAdText()->link();
    const Rectangle b = link->getBounds(stage.get());
    const Point centre{b.x + b.width / 2, b.y + b.height / 2};
    const std::string page = Common::myAdConfig->getMyAdList()[0]->site_url;

    // Dragged more than 50 beyond the line, then back and released on it: the press was cancelled.
    touch(centre, TouchPhase::Began);
    touch({centre.x, b.top() - 51}, TouchPhase::Moved);
    touch(centre, TouchPhase::Moved);
    touch(centre, TouchPhase::Ended);
    EXPECT_TRUE(fake.browser->opened.empty());
    // Released far away with no move in between: no tap either.
    touch(centre, TouchPhase::Began);
    touch({centre.x, b.top() - 200}, TouchPhase::Ended);
    EXPECT_TRUE(fake.browser->opened.empty());
    // A small slip stays a tap.
    touch(centre, TouchPhase::Began);
    touch({centre.x, b.top() - 49}, TouchPhase::Moved);
    touch({centre.x, b.top() - 49}, TouchPhase::Ended);
    EXPECT_EQ(fake.browser->opened, std::vector<std::string>{page});
    EXPECT_EQ(soundsPlayed().back(), "kachi03.mp3");
}

TEST_F(AdTable, AfterLoadingASavedGameTheLineShowsTheNextApp) {
    use(DeviceInfo::IOS);
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }));
    EXPECT_EQ(lineText(), textOf(0));
    scene->engine().save();
    scene->removeFromParent();
    scene.reset();
    sent.clear();
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }));
    ASSERT_TRUE(scene->getMyAdText());
    EXPECT_EQ(countOf("new"), 0u) << "the game was restored, not started anew";
    EXPECT_EQ(lineText(), textOf(1));
}

TEST_F(AdTable, TheGameEndAdIsResumedAndSuppressedWithTheTableOnIOSOnly) {
    for (const std::string& platform : {DeviceInfo::IOS, DeviceInfo::ANDROID}) {
        SCOPED_TRACE(platform);
        fake = FakePlatform{};
        use(platform);
        makeScene();
        ASSERT_TRUE(started());
        scene->onHide();
        scene->onShow();
        // Under a modal popup the table comes back paused, and the ad stays suppressed.
        auto question = std::make_shared<Popup>("t", "m", Popup::MODE_OK);
        question->show(0.4f, scene);
        scene->onHide();
        scene->onShow();
        const std::string unit = nlohmann::json::array({TalvaneAdConfig::IOS_IDS().nativeGameEnd}).dump();
        const std::vector<std::string> expected =
            platform == DeviceInfo::IOS
                ? std::vector<std::string>{"AdMobNativeAdResume " + unit, "AdMobNativeAdSuppress " + unit,
                                           "AdMobNativeAdResume " + unit, "AdMobNativeAdSuppress " + unit,
                                           "AdMobNativeAdSuppress " + unit}
                : std::vector<std::string>{};
        EXPECT_EQ(fake.callsStartingWith("AdMobNativeAd"), expected);
        question->hide();
        scene->removeFromParent();
        scene.reset();
        Common::adMediation.reset();
    }
}

TEST_F(AdTable, ATallTableIsDrawnWithItsLineClearOfTheHandAndButtons) {
    use("Linux");
    canvas = std::make_unique<OffscreenCanvas>(640, 1286, 320.0f, std::string(TALVANE_ASSET_DIR) + "/fonts");
    ASSERT_TRUE(canvas->ok()) << canvas->error();
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }));
    run(1.0);
    const Rectangle line = scene->getMyAdText()->link()->getBounds(stage.get());
    for (const auto& card : human()->getCards())
        EXPECT_FALSE(overlaps(line, card->getBounds(stage.get()))) << "a card of the hand";
    for (const auto& child : scene->children()) {
        if (child == scene->sceneMC() || !child->visible()) continue;
        EXPECT_FALSE(overlaps(line, child->getBounds(stage.get()))) << child->name();
    }
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    EXPECT_TRUE(PictureFile::savePng(canvas->picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/table-tall-myad.png", error))
        << error;
}

}  // namespace
}  // namespace talvane::ads
