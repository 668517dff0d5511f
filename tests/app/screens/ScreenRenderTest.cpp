// Draws the three option screens, a help callout, an open picker list and the reset alert in Japanese and
// English on the software renderer (432 x 718 pixels) and keeps the pictures in <build>/tests/app/screens/
// for people to look at. Each picture is checked only for what must be true of any look: the screen is
// drawn (not the menu under it), and a popup darkens or covers what is under it.
#include <filesystem>

#include "ScreenFixture.hpp"
#include "game/ui/screens/RuleScreen.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane {
namespace {

const std::string OUT_DIR = std::string(TALVANE_BINARY_DIR) + "/tests/app/screens";

class ScreenRenderTest : public ScreenFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    void save(const std::string& name) {
        std::filesystem::create_directories(OUT_DIR);
        canvas->render(*stage, true);
        std::string error;
        ASSERT_TRUE(
            PictureFile::savePng(canvas->picture(), OUT_DIR + "/" + name + "-" + GetParam() + ".png", error))
            << error;
    }
    // The share of sampled pixels that are light (the kit's screens are light; the menu's felt is not).
    double lightShare() {
        canvas->render(*stage, true);
        int light = 0, total = 0;
        for (int y = 0; y < canvas->pixelHeight(); y += 7) {
            for (int x = 0; x < canvas->pixelWidth(); x += 7) {
                const uint32_t c = canvas->pixel(x, y);
                light += ((c >> 16) & 0xFF) > 0xC8 && ((c >> 8) & 0xFF) > 0xC8 && (c & 0xFF) > 0xC8;
                ++total;
            }
        }
        return static_cast<double>(light) / total;
    }
};

TEST_P(ScreenRenderTest, TheScreensAndTheirPopups) {
    start(GetParam());
    Score::i().set("tScore", 1250);
    Score::i().set("compNum", 48);
    Score::i().set("winRate", 3125);
    Score::i().set("winRateC2", 5417);
    Score::i().set("mdrNum", 4);
    Score::i().set("fstNum", 15);
    Score::i().set("sndNum", 11);
    Score::i().set("la2Num", 12);
    Score::i().set("la1Num", 10);

    openFromMenu("settingButtonMC");
    auto settings = screen<SettingScreen>();
    ASSERT_TRUE(settings);
    EXPECT_GT(lightShare(), 0.6);
    save("setting");

    auto names = settings->controlAs<PickerList>("nameType");
    tapOn(*names);
    run(0.3);
    ASSERT_TRUE(names->isListOpen());
    EXPECT_LT(lightShare(), 0.6) << "the list dims the screen";
    save("picker");
    names->closeList();
    run(0.3);

    // The rows below: the deck's colours (with its help) and the hand cards' size.
    reveal(*settings, *settings->controlAs<PickerList>("handSize"));
    tapOn(*settings->helpIcon("fourColor"));
    run(0.3);
    ASSERT_TRUE(settings->openCallout());
    save("setting-end");
    settings->closePopups();
    settings->list()->setScrollPosition(0);
    run(0.3);

    tapOn(*settings->header().rightItems().at(0));
    run(0.5);
    auto rules = screen<RuleScreen>();
    ASSERT_TRUE(rules);
    save("rule");

    tapOn(*rules->helpIcon("tType"));
    run(0.3);
    ASSERT_TRUE(rules->openCallout());
    save("callout");
    rules->closePopups();

    press(*rules, "ResetRule");
    run(0.3);
    ASSERT_TRUE(rules->openAlert());
    EXPECT_LT(lightShare(), 0.6);
    save("alert");
    rules->closePopups();
    tapOn(*rules->header().rightItems().at(0));
    run(0.6);

    openFromMenu("scoreButtonMC");
    ASSERT_TRUE(screen<ScoreScreen>());
    EXPECT_GT(lightShare(), 0.6);
    save("score");
    screen<ScoreScreen>()->list()->setScrollPosition(1000);
    save("score-end");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenRenderTest, ::testing::Values("ja", "en"));

}  // namespace
}  // namespace talvane
