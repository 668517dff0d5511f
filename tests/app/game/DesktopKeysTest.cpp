// The desktop keys that act on the table: Ctrl+N asks the 新規 question and F1 opens the help as the ヘルプ
// button does, each only while a tap on that button would reach it (not through the question's popup).
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "desktop/DesktopShortcuts.hpp"
#include "platform/services/RecordingBrowser.hpp"

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, NewGameAndHelpKeysActAsTheirButtonsOnlyWhenATapWouldReachThem) {
    auto browser = std::make_shared<RecordingBrowser>();
    PlatformServices services;
    services.gameCenter = gameCenter;
    services.browser = browser;
    PlatformServices::install(services);
    // No current scene yet: the keys do nothing.
    EXPECT_FALSE(DesktopShortcuts::run(Window::Shortcut::Help));
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));

    // F1 taps ヘルプ, whose page is in the game (HelpSceneTest follows it there), not in the browser.
    ASSERT_TRUE(scene->openHelp());
    EXPECT_TRUE(browser->opened.empty());

    const std::size_t before = sent.size();
    ASSERT_TRUE(scene->askNewGame());
    ASSERT_TRUE(scene->getNewGamePopup()->isShown());
    EXPECT_EQ(sent.size(), before) << "only asks";
    // The question covers the table: neither key reaches a button behind it.
    run(0.5);
    EXPECT_FALSE(scene->askNewGame());
    EXPECT_FALSE(scene->openHelp());

    scene->getNewGamePopup()->cancelButton()->dispatchEventWith(ButtonCustom::CLICK);
    run(0.5);
    EXPECT_TRUE(humanTurn());
    EXPECT_TRUE(scene->askNewGame());
    EXPECT_TRUE(scene->getNewGamePopup()->isShown());
}

}  // namespace
}  // namespace talvane::testing
