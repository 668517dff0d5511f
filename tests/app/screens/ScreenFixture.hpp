// The whole app, headless, for the option screens: the real start-up on the built assets (menu and theme
// atlases, fonts, catalogue), the real engine on fresh in-memory stores, recording sound, browser, share
// sheet and game center (a desktop without the service unless a test says otherwise), and a stepped clock.
// The tree it grows once a screen is open:
//   stage (320 x 532)
//   └─ DisplayMain (scene layer)
//      ├─ MenuScene or GameScene (under the pushed scene)
//      └─ SettingScene / ScoreScene ─ backdrop, NavigatorDrawers of the scene's table of screens
//                                      └─ ScreenNavigator ─ SettingScreen, RuleScreen or ScoreScreen
//                                                           ├─ Header (title, header buttons)
//                                                           └─ GroupedList ─ rows (label, accessory, help)
//   popups of the kit (alerts, callouts, open picker lists) sit on the stage itself, above everything.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/StartupFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "game/GameScene.hpp"
#include "game/OptionHostScene.hpp"
#include "game/ui/screens/OptionEngine.hpp"
#include "game/ui/screens/OptionScreen.hpp"
#include "platform/controls/Alert.hpp"
#include "platform/controls/Callout.hpp"
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/NavigatorDrawers.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/PickerListPopup.hpp"
#include "platform/controls/ScreenNavigator.hpp"
#include "platform/controls/Slider.hpp"
#include "platform/controls/ToggleSwitch.hpp"
#include "platform/services/RecordingShareSheet.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

class ScreenFixture : public StartupFixture {
  protected:
    void SetUp() override {
        StartupFixture::SetUp();
        resetStores();
        gameCenter->supported = false;
        OptionEngine::setCommandObserver([this](const JsonCmd& c) { commands.push_back(c); });
    }
    void TearDown() override {
        OptionEngine::setCommandObserver(nullptr);
        StartupFixture::TearDown();
        resetStores();
    }
    static void resetStores() {
        Rule::resetInstance();
        Setting::resetInstance();
        Score::resetInstance();
        SharedObject::setLocation(":memory:");
    }

    // Starts the app in `lang` and runs to the menu, with the share sheet installed.
    void start(const std::string& lang = "ja") {
        boot(lang);
        PlatformServices services;
        services.browser = browser;
        services.gameCenter = gameCenter;
        services.shareSheet = shareSheet;
        services.systemInfo = std::make_shared<FixedSystemInfo>("Linux", "LNX 6.1", "Linux", 160.0);
        PlatformServices::install(services);
        ASSERT_TRUE(runToMenu());
        run(0.3);  // the loading screen goes
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            frame();
    }
    // Taps a menu item and lets the pushed scene slide in and build its screens.
    std::shared_ptr<OptionHostScene> openFromMenu(const std::string& item) {
        const Point p = centreOf(item);
        tap(p.x, p.y);
        run(0.6);
        return host();
    }
    // Frames until the table is the current scene with its views built (at most `limit` seconds).
    bool runUntilTable(double limit = 10.0) {
        for (double t = 0; t < limit; t += FRAME) {
            frame();
            auto table = std::dynamic_pointer_cast<GameScene>(SceneManager::instance().currentScene());
            if (table && table->isReady() && !SceneManager::instance().isTransitioning()) return true;
        }
        return false;
    }
    // The topmost option scene on the stack, or null.
    std::shared_ptr<OptionHostScene> host() const {
        const auto& scenes = SceneManager::instance().scenes();
        return scenes.empty() ? nullptr : std::dynamic_pointer_cast<OptionHostScene>(scenes.back());
    }
    template <class T>
    std::shared_ptr<T> screen() const {
        auto h = host();
        return h ? std::dynamic_pointer_cast<T>(h->activeScreen()) : nullptr;
    }
    ScreenNavigator* navigator() const {
        auto h = host();
        return h && h->drawers() ? h->drawers()->navigator().get() : nullptr;
    }

    Point centre(const DisplayObject& object) const {
        const Rectangle b = object.getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Scrolls `screen`'s list so that `object` stands in the middle of it.
    void reveal(OptionScreen& screen, const DisplayObject& object) {
        GroupedList& list = *screen.list();
        const Rectangle b = object.getBounds(&list);
        list.setScrollPosition(list.scrollPosition() + b.y + b.height / 2 - list.controlHeight() / 2);
        frame();
    }
    void touch(Point p, TouchPhase phase, int id = 1) { stage->handleTouch(id, phase, p.x, p.y); }
    void tapAt(Point p) { tap(p.x, p.y); }
    void tapOn(const DisplayObject& object) { tapAt(centre(object)); }
    // A touch that goes from `a` to `b` in `steps` moves, one frame each, and ends there.
    void drag(Point a, Point b, int steps = 10) {
        touch(a, TouchPhase::Began);
        frame();
        for (int i = 1; i <= steps; ++i) {
            touch({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps}, TouchPhase::Moved);
            frame();
        }
        touch(b, TouchPhase::Ended);
        frame();
    }
    // Opens the picker's list and taps item `index`.
    void choose(OptionScreen& screen, PickerList& picker, int index) {
        reveal(screen, picker);
        tapOn(picker);
        ASSERT_TRUE(picker.isListOpen()) << picker.name();
        auto item = picker.popup()->itemView(index);
        ASSERT_TRUE(item) << index;
        tapOn(*item);
        run(0.3);
    }
    // Presses the button with `key` on the screen (scrolled into view first).
    void press(OptionScreen& screen, const std::string& key) {
        auto button = screen.control(key);
        ASSERT_TRUE(button) << key;
        reveal(screen, *button);
        tapOn(*button);
    }
    // The values of the store commands with `cmd` for `key` sent since `from`.
    std::vector<int> sentValues(const std::string& cmd, const std::string& key, std::size_t from = 0) const {
        std::vector<int> out;
        for (std::size_t i = from; i < commands.size(); ++i) {
            const JsonCmd& c = commands[i];
            if (c.cmd == cmd && c.params.size() == 2 && c.params[0] == key)
                out.push_back(c.params[1].get<int>());
        }
        return out;
    }
    std::vector<std::string> soundsSince(std::size_t from) const {
        std::vector<std::string> out;
        const auto& s = sound->starts();
        for (std::size_t i = from; i < s.size(); ++i)
            out.push_back(s[i].path.substr(s[i].path.rfind('/') + 1));
        return out;
    }
    // Stores through a throwaway engine, as another screen or the table would.
    static void storeRule(const std::string& key, int value) {
        ASSERT_TRUE(Rule::i().set(key, value)) << key;
    }
    static void storeSetting(const std::string& key, int value) {
        ASSERT_TRUE(Setting::i().set(key, value)) << key;
    }

    std::shared_ptr<RecordingShareSheet> shareSheet = std::make_shared<RecordingShareSheet>();
    std::vector<JsonCmd> commands;
};

}  // namespace talvane
