// Draws the shell as a player sees it, headless on the software renderer, and keeps the pictures for a
// look: a pushed scene with image and text buttons under a modal popup, and the push sliding over the
// menu halfway through. The pictures land in <build>/tests/app/ui/.
//
//   stage 320 x 430 (640 x 860 pixels)
//   └── root
//       ├── menu      bgMC (menu atlas "BgMC"), titleMC, startButtonMC, scoreButtonMC
//       └── pushed    bgMC, headerMC, discardButtonMC ("DiscardButtonMC" with a label), share icons
//   backdrop + popup "okCancel" (on the stage, over everything)
#include <gtest/gtest.h>

#include <filesystem>

#include "app/framework/ShellFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/Popup.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"

namespace talvane {
namespace {

class MenuLike : public SceneBase {
  public:
    std::vector<SceneItemRecord> newSceneMCParams() const override {
        SceneItemRecord start = SceneItemRecord::label("startButtonMC", "スタート", 160, 226, 24);
        start.withAction(SceneItemRecord::ACTION_PUSH_SCENE, "Pushed");
        return {SceneItemRecord::image("bgMC", 0, 0, 0, 0),
                SceneItemRecord::label("titleMC", "  Talvane！", 160, 130.4f, 56, 0xFFCC00), start,
                SceneItemRecord::label("scoreButtonMC", "成績", 160, 270.65f, 24, 0xFF9900)};
    }
};

class PushedScreen : public SceneBase {
  public:
    std::vector<SceneItemRecord> newSceneMCParams() const override {
        SceneItemRecord play = SceneItemRecord::image("discardButtonMC", 160, 330);
        play.withAction("discard");
        SceneItemRecord close = SceneItemRecord::label("closeMC", "閉じる", 160, 420, 20);
        close.withAction("close");
        return {SceneItemRecord::image("bgMC", 0, 0, 0, 0),
                SceneItemRecord::label("headerMC", "成績", 160, 60, 32, 0xFF9900),
                SceneItemRecord::label("lineMC", "１位  12回    ２位  8回", 160, 140, 18),
                play,
                SceneItemRecord::image("twitter_buttonMC", 100, 250),
                SceneItemRecord::image("facebook_buttonMC", 160, 250),
                SceneItemRecord::image("line_buttonMC", 220, 250),
                close};
    }
    bool onSceneBuilt() override {
        // The play button carries its label over the plate.
        if (auto b = std::dynamic_pointer_cast<ButtonCustom>(sceneItem("discardButtonMC"))) {
            b->setFontName("MiguMix1PB");
            b->setFontBold(true);
            b->setFontSize(22);
            b->setFontColor(0xFFFFFF);
            b->setText("出す");
        }
        return true;
    }
};

class Showcase : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        auto assets = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
        assets->enqueue(TALVANE_ASSET_DIR "/menu2x.png");
        assets->enqueue(TALVANE_ASSET_DIR "/menu2x.json");
        assets->loadAllNow();
        ASSERT_TRUE(assets->getTexture("BgMC")) << "menu atlas";
        // Share icons are named by network; the scene items ask for "<name>MC".
        for (const char* n : {"twitter_button", "facebook_button", "line_button"})
            assets->addTexture(SceneBase::textureNameOf(std::string(n) + "MC"), assets->getTexture(n));
        Common::mainAssets = assets;
        Common::registerClass(
            "Pushed", [](const std::optional<std::string>&) { return SceneBase::create<PushedScreen>(); });
        std::filesystem::create_directories(outDir);
    }
    void save(const std::string& name) {
        canvas.render(*stage, true);
        std::string error;
        ASSERT_TRUE(PictureFile::savePng(canvas.picture(), outDir + "/" + name, error)) << error;
    }
    OffscreenCanvas canvas{640, 860, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    const std::string outDir = TALVANE_BINARY_DIR "/tests/app/ui";
};

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFF;
}

TEST_F(Showcase, APushedSceneUnderAModalPopup) {
    auto menu = SceneBase::create<MenuLike>();
    ASSERT_TRUE(SceneManager::instance().replaceScene(menu));
    step(1.0 / 30);
    ASSERT_TRUE(menu->pushScene("Pushed"));
    step(0.15);
    save("shell-push-sliding.png");
    auto pushed = std::dynamic_pointer_cast<SceneBase>(root->getChildAt(1));
    ASSERT_TRUE(pushed);
    const float slideY = pushed->y();
    EXPECT_GT(slideY, 0.0f);
    // Above the sliding scene the menu still shows (its background is not black).
    EXPECT_NE(rgb(canvas.pixel(20, static_cast<int>(slideY * 2) - 20)), 0u);

    step(0.2);
    auto popup = std::make_shared<Popup>("ゲーム終了", "あなたは１位でした！\n続けて遊びますか？",
                                         Popup::MODE_OKCANCEL, std::string("もう一度"), std::nullopt);
    popup->show(0.45f);
    save("shell-pushed-popup.png");

    const Rectangle ok = popup->okButton()->getBounds(nullptr);
    const uint32_t plate =
        rgb(canvas.pixel(static_cast<int>((ok.x + 6) * 2), static_cast<int>((ok.y + 15) * 2)));
    EXPECT_EQ(plate, 0xFFFFFFu) << "the white plate of the OK button";
    const Rectangle panel = popup->background()->getBounds(nullptr);
    const uint32_t margin =
        rgb(canvas.pixel(static_cast<int>((panel.x + 3) * 2), static_cast<int>((panel.y + 40) * 2)));
    EXPECT_LT(margin & 0xFF, 0x60u) << "the panel darkens what lies under it";
}

}  // namespace
}  // namespace talvane
