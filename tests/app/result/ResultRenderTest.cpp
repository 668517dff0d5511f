// Draws the results popup over a felt table, headless on the software renderer, and keeps the pictures
// for a look in <build>/tests/app/result/.
//
//   stage 320 x 430 (640 x 860 pixels)
//   ├── felt    menu atlas "BgMC", with a few small grid cards
//   └── popup   GameCompletePopup at 0.45 of the height, share icons from the menu atlas
#include <gtest/gtest.h>

#include <filesystem>

#include "app/framework/ShellFixture.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "platform/display/Image.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"

namespace talvane {
namespace {

class ResultRender : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        auto assets = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
        for (const char* f : {"/menu2x.png", "/menu2x.json", "/cards_small.png", "/cards_small.json"})
            assets->enqueue(std::string(TALVANE_ASSET_DIR) + f);
        assets->loadAllNow();
        ASSERT_TRUE(assets->getTexture("BgMC")) << "menu atlas";
        ASSERT_TRUE(assets->getTexture("twitter_button")) << "share icons";
        Common::mainAssets = assets;

        auto felt = std::make_shared<Image>(assets->getTexture("BgMC"));
        felt->setWidth(APP_W);
        felt->setHeight(APP_H);
        stage->addChild(felt);
        // A few cards on the grid, as the table shows them under the popup: one row per suit.
        const char* const placed[][3] = {{"s", "07", "0"}, {"s", "08", "1"}, {"h", "06", "-1"},
                                         {"h", "07", "0"}, {"d", "07", "0"}, {"c", "07", "0"}};
        const char* const suits = "shdc";
        for (const auto& c : placed) {
            auto texture = assets->getTexture(std::string(c[0]) + c[1] + "s");
            ASSERT_TRUE(texture) << c[0] << c[1];
            auto card = std::make_shared<Image>(texture);
            const float row = static_cast<float>(std::string(suits).find(c[0]));
            card->setWidth(24.0f);
            card->setHeight(36.0f);
            card->setX(148.0f + 25.0f * std::stof(c[2]));
            card->setY(40.0f + 38.0f * row);
            stage->addChild(card);
        }
        std::filesystem::create_directories(outDir);
    }
    void save(const std::string& name) {
        canvas.render(*stage, true);
        std::string error;
        ASSERT_TRUE(PictureFile::savePng(canvas.picture(), outDir + "/" + name, error)) << error;
    }
    uint32_t rgbAt(float x, float y) const {
        return canvas.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)) & 0xFFFFFF;
    }

    OffscreenCanvas canvas{640, 860, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    const std::string outDir = TALVANE_BINARY_DIR "/tests/app/result";
};

TEST_F(ResultRender, FourPlayersWithAStreakOverTheTable) {
    auto p = std::make_shared<GameCompletePopup>(
        "ゲーム結果", std::vector<std::string>{"１位", "２位", "ふつう", "最下位"},
        std::vector<std::string>{"You", "たろう", "めぐみ", "つよし"}, 12450, false, 3, Popup::MODE_OKCANCEL,
        std::string("成績"), std::string("次のゲーム"));
    p->setIsModal(false);
    p->show(GameCompletePopup::SHOW_OFFSET_Y);
    save("result-popup-4.png");

    // The felt shows around the panel, the panel darkens it, and the OK plate is white.
    const Rectangle panel = p->background()->getBounds(nullptr);
    const uint32_t outside = rgbAt(panel.x - 8, panel.y + panel.height / 2);
    const uint32_t inside = rgbAt(panel.x + 4, panel.y + panel.height / 2);
    EXPECT_GT((outside >> 8) & 0xFF, (inside >> 8) & 0xFF) << "the panel darkens the felt";
    const Rectangle ok = p->okButton()->getBounds(nullptr);
    EXPECT_EQ(rgbAt(ok.x + 6, ok.y + ok.height / 2), 0xFFFFFFu);
    // "You" is drawn in yellow: some pixel of its row is strongly yellow.
    const Rectangle you = p->nameFields()[0]->getBounds(nullptr);
    bool yellow = false;
    for (float x = you.x; x < you.x + you.width && !yellow; x += 0.5f)
        for (float y = you.y; y < you.y + you.height && !yellow; y += 0.5f) {
            const uint32_t c = rgbAt(x, y);
            yellow = (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) < 0x60;
        }
    EXPECT_TRUE(yellow);
}

TEST_F(ResultRender, EightPlayersWithARecord) {
    auto p = std::make_shared<GameCompletePopup>(
        "ゲーム結果",
        std::vector<std::string>{"１位", "２位", "ふつう", "ふつう", "ふつう", "ふつう", "ドン２", "最下位"},
        std::vector<std::string>{"信長", "秀吉", "You", "家康", "信玄", "謙信", "政宗", "光秀"}, 1200, true,
        0, Popup::MODE_OKCANCEL, std::string("成績"), std::string("次のゲーム"));
    p->setIsModal(false);
    p->show(GameCompletePopup::SHOW_OFFSET_Y);
    save("result-popup-8.png");
    const Rectangle panel = p->background()->getBounds(nullptr);
    EXPECT_GE(panel.y, -1e-3f) << "eight rows are moved down onto the table";
    EXPECT_LE(panel.y + panel.height, APP_H);
}

}  // namespace
}  // namespace talvane
