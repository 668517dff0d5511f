// The real `talvane` program under Xvfb (432 x 768 window, a 320 x 532 unit app area): from the menu a
// script opens the settings, turns automatic passing on, slides to the rules, sets the pass limit to "no
// limit" through the picker's list, goes back with the back key, opens the records and goes back again;
// talvane-console then reads the stored values from the same data folder. The screenshots stay in the
// build folder (tests/e2e_screens/*.png) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/EndToEndFixture.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Where the script taps, in app-area units (the menu's layout is 480 units high, stretched to the 569 of a
// 432 x 768 window with no ad band).
constexpr const char* MENU_SETTINGS = "160 373.7";
constexpr const char* MENU_RECORDS = "160 320.8";
constexpr const char* SETTING_AUTO_PASS = "274 172";  // the switch of the third row
constexpr const char* SETTING_TO_RULES = "282 22";    // the header's forward button
constexpr const char* RULE_PASS_PICKER = "253 100";   // the first row's picker
constexpr const char* PICKER_NO_LIMIT = "160 394.5";  // the sixth item of the open list, centred

class ScreensEndToEndTest : public test::EndToEndFixture {
  protected:
    ScreensEndToEndTest() : EndToEndFixture("e2e_screens") {}
    fs::path shot(const std::string& name) const { return output() / (name + ".png"); }
};

TEST_F(ScreensEndToEndTest, ARuleAndASettingChangedByTapsAreStored) {
    for (const char* name : {"setting", "rule", "picker", "menu-after", "score"})
        fs::remove(shot(name));
    std::ostringstream steps;
    steps << "wait 1.5\n"
          << "tap " << MENU_SETTINGS << "\nwait 1\n"
          << "tap " << SETTING_AUTO_PASS << "\nwait 0.5\nshot " << shot("setting").string() << "\n"
          << "tap " << SETTING_TO_RULES << "\nwait 1\nshot " << shot("rule").string() << "\n"
          << "tap " << RULE_PASS_PICKER << "\nwait 0.5\nshot " << shot("picker").string() << "\n"
          << "tap " << PICKER_NO_LIMIT << "\nwait 0.5\n"
          << "key back\nwait 1\nshot " << shot("menu-after").string() << "\n"
          << "tap " << MENU_RECORDS << "\nwait 1\nshot " << shot("score").string() << "\n"
          << "key back\nwait 1\nquit\n";
    const Run r =
        run("--lang ja --data-dir " + dataDir().string() + " --size 432x768 --script " + script(steps.str()),
            Display::Xvfb);
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::string stored = console("getS auPass\ngetR nPass\ngetS gSpeed\n");
    EXPECT_NE(stored.find("auPass:ON"), std::string::npos) << stored;
    EXPECT_NE(stored.find("nPass:-1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("gSpeed:100"), std::string::npos) << "nothing else changed\n" << stored;

    // The screens are light; the menu they leave is the green felt again.
    auto lightShare = [](const fs::path& file) {
        std::string error;
        auto picture = PictureFile::load(file.string(), error);
        if (!picture) return -1.0;
        int light = 0, total = 0;
        for (int y = 0; y < picture->height(); y += 5) {
            for (int x = 0; x < picture->width(); x += 5) {
                const uint32_t c = picture->pixel(x, y);
                light += ((c >> 16) & 0xFF) > 0xC8 && ((c >> 8) & 0xFF) > 0xC8 && (c & 0xFF) > 0xC8;
                ++total;
            }
        }
        return static_cast<double>(light) / total;
    };
    for (const char* name : {"setting", "rule", "score"})
        EXPECT_GT(lightShare(shot(name)), 0.5) << name;
    EXPECT_LT(lightShare(shot("picker")), 0.5) << "the open list dims the screen";
    EXPECT_LT(lightShare(shot("menu-after")), 0.1);
}

}  // namespace
}  // namespace talvane
