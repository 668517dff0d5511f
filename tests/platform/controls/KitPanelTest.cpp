// A settings-like demo panel with every control, drawn headless at 432 x 768 for a look (pictures under
// <build>/tests/platform/controls/), and the navigator's slides between two screens of it.
//
//   stage 320 x 569
//   └── Drawers (stage-sized)
//       └── ScreenNavigator
//           ├── "Main": PanelScreen, header ["閉じる" | 設定 | "ルール" >], GroupedList:
//           │     (no header) speed: ControlGroup[遅 Slider 速], volume, two ToggleSwitches, a PickerList
//           │     "1. オプショナル": PickerList with a help icon, ...
//           │     "その他": Button, ControlGroup[Button Button], ...
//           └── "Rule": PanelScreen, header [< "設定" | ルール | "閉じる"], GroupedList of pickers
#include <gtest/gtest.h>

#include "KitFixture.hpp"
#include "platform/controls/Alert.hpp"
#include "platform/controls/Button.hpp"
#include "platform/controls/Callout.hpp"
#include "platform/controls/ControlGroup.hpp"
#include "platform/controls/Drawers.hpp"
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/PanelScreen.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/PickerListPopup.hpp"
#include "platform/controls/ScreenNavigator.hpp"
#include "platform/controls/Slider.hpp"
#include "platform/controls/ToggleSwitch.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {
namespace {

// The field starts at 0 x 0 and takes its size from the text, so a ControlGroup can lay it out
// beside a slider.
std::shared_ptr<TextField> smallText(const std::string& s) {
    auto t = std::make_shared<TextField>(0.0f, 0.0f, s, Theme::FONT, 10.0f, 0x000000, true);
    t->setAutoSize(TextAutoSize::BothDirections);
    return t;
}

// One class plays both screens, chosen by `rule`. The public members stay null until initialize()
// has run, and on the rule screen `namePicker` and `helpIcon` stay null after it too.
class DemoScreen : public PanelScreen {
  public:
    // `built` is a plain pointer to a counter owned by the caller, which must still exist when
    // initialize() runs.
    DemoScreen(const Theme& theme, bool rule, std::shared_ptr<Texture> help, int* built)
        : PanelScreen(theme), mRule(rule), mHelp(std::move(help)), mBuilt(built) {}

    std::shared_ptr<GroupedList> list;
    std::shared_ptr<PickerList> namePicker;
    std::shared_ptr<Image> helpIcon;

  protected:
    void initialize() override {
        // Counts builds of the content rather than showings, so a screen that is kept and shown
        // again leaves the counter at 1.
        ++*mBuilt;
        const Theme& t = theme();
        auto closeButton = std::make_shared<Button>(t, "閉じる", Button::Style::Header);
        if (mRule) {
            header().setTitle("ルール");
            auto back = std::make_shared<Button>(t, "設定", Button::Style::BackArrow);
            // The button names an event, not a screen. The map given to addScreen turns it into a
            // target, here "showMain" into "Main", so the screen needs no reference to its
            // navigator.
            back->setOnPress([this] { dispatchScreenEvent("showMain"); });
            header().setLeftItems({back});
            header().setRightItems({closeButton});
        } else {
            header().setTitle("設定");
            auto forward = std::make_shared<Button>(t, "ルール", Button::Style::ForwardArrow);
            forward->setName("toRule");
            forward->setOnPress([this] { dispatchScreenEvent("showRule"); });
            header().setLeftItems({closeButton});
            header().setRightItems({forward});
        }
        list = std::make_shared<GroupedList>(t);
        if (mRule) {
            const std::vector<std::pair<std::string, std::vector<std::string>>> rows{
                {"パス回数", {"0回", "1回", "2回", "3回", "4回", "制限なし"}},
                {"トンネル", {"OFF", "ON", "ON(通常出しも可能)"}},
            };
            int s = list->addSection("1. オプショナル");
            for (const auto& [label, items] : rows) {
                auto p = std::make_shared<PickerList>(t);
                p->setItems(items);
                // A fresh image for each row: a display object has one parent at a time, so a
                // shared icon would move from row to row. The texture behind them is shared.
                list->addRow(s, label, p, helpImage());
            }
            s = list->addSection("2. ジョーカー");
            auto jokers = std::make_shared<PickerList>(t);
            jokers->setItems({"0枚", "1枚", "2枚"});
            jokers->setSelectedIndex(2);
            list->addRow(s, "枚数", jokers, helpImage());
        } else {
            const int s = list->addSection();
            for (const char* label : {"ゲーム速度", "効果音"}) {
                auto group = std::make_shared<ControlGroup>(t, 6.75f);
                auto slider = std::make_shared<Slider>(t);
                slider->setRange(0, 100);
                slider->setValue(label[0] == '\xe3' && std::string(label) == "効果音" ? 80 : 40);
                slider->setScale(0.95f);
                // The order of adding is the order in the row: low-end label, slider, high-end
                // label.
                group->add(smallText(std::string(label) == "効果音" ? "小" : "遅"));
                group->add(slider);
                group->add(smallText(std::string(label) == "効果音" ? "大" : "速"));
                list->addRow(s, label, group);
            }
            for (bool on : {true, false}) {
                auto toggle = std::make_shared<ToggleSwitch>(t);
                toggle->setOn(on);
                toggle->setScale(0.95f);
                list->addRow(s, on ? "自動パス" : "あがり後のスキップ", toggle);
            }
            auto order = std::make_shared<PickerList>(t);
            order->setItems({"マーク順", "数字順"});
            list->addRow(s, "カードの並び順", order);
            namePicker = std::make_shared<PickerList>(t);
            namePicker->setItems({"戦国風", "ノーマル", "CPU"});
            // Kept in a member because the callout test needs this very icon as its anchor;
            // `namePicker` is kept so that its list can be opened from a test.
            helpIcon = helpImage();
            list->addRow(s, "名前のタイプ", namePicker, helpIcon);
            const int other = list->addSection("その他");
            list->addRow(other, "設定の初期化", std::make_shared<Button>(t, "リセット"));
            auto share = std::make_shared<ControlGroup>(t, 6.75f);
            share->add(std::make_shared<Button>(t, "友人に勧める"));
            share->add(std::make_shared<Button>(t, "フォローする"));
            list->addRow(other, "シェア", share);
            list->addRow(other, "レビューを書く", std::make_shared<Button>(t, "書\u3000く"));
            list->addRow(other, "追加希望、バグ報告", std::make_shared<Button>(t, "Twitterで"));
        }
        // Set last, once the sections and rows of either variant are in the list.
        setContent(list);
    }

  private:
    std::shared_ptr<Image> helpImage() const {
        auto icon = std::make_shared<Image>(mHelp);
        icon->setScale(0.5f);
        return icon;
    }

    bool mRule;
    std::shared_ptr<Texture> mHelp;
    int* mBuilt;
};

// Holds the navigator and the two build counters. The screen factories capture `this`, so the
// drawers must outlive any building of screens by the navigator.
class DemoDrawers : public Drawers {
  public:
    DemoDrawers(const Theme& theme, std::shared_ptr<Texture> help) : Drawers(theme), mHelp(std::move(help)) {}
    std::shared_ptr<ScreenNavigator> navigator;
    int mainBuilt = 0, ruleBuilt = 0;

  protected:
    void initialize() override {
        navigator = std::make_shared<ScreenNavigator>(theme());
        // The factory is handed over instead of a finished screen, so the navigator decides when
        // to build. The map beside it says which screen an event from this one leads to.
        navigator->addScreen(
            "Main", [this] { return std::make_shared<DemoScreen>(theme(), false, mHelp, &mainBuilt); },
            {{"showRule", "Rule"}});
        navigator->addScreen(
            "Rule", [this] { return std::make_shared<DemoScreen>(theme(), true, mHelp, &ruleBuilt); },
            {{"showMain", "Main"}});
        setContent(navigator);
        // Comes after both addScreen calls, since a name that was not added is refused.
        navigator->showScreen("Main");
    }

  private:
    std::shared_ptr<Texture> mHelp;
};

// Puts the demo drawers on the kit's stage. The base SetUp has to run first, because the drawers
// are built with the theme it loads.
struct KitPanel : test::KitFixture {
    std::shared_ptr<DemoDrawers> drawers;
    void SetUp() override {
        KitFixture::SetUp();
        // This store is local to SetUp. The "question" texture outlives it because the drawers and
        // their icons share ownership.
        AssetStore menu(2.0f, std::make_shared<SdlImageDecoder>());
        menu.enqueue(TALVANE_ASSET_DIR "/menu2x.png");
        menu.enqueue(TALVANE_ASSET_DIR "/menu2x.json");
        menu.loadAllNow();
        drawers = std::make_shared<DemoDrawers>(theme, menu.getTexture("question"));
        // Must be the last step: the tests use `drawers->navigator` straight away, and it is null
        // until initialize() has run.
        stage->addChild(drawers);
    }
    // The cast is unchecked and holds because the "Main" factory builds a DemoScreen. The
    // reference is to the object kept by the navigator, which must exist already.
    DemoScreen& main() { return static_cast<DemoScreen&>(*drawers->navigator->screen("Main")); }
};

TEST_F(KitPanel, APanelWithEveryControlLooksLikeASettingsScreen) {
    // Guards the calls to main() below, which dereference this pointer without a check.
    ASSERT_TRUE(drawers->navigator->screen("Main"));
    EXPECT_FLOAT_EQ(drawers->controlWidth(), STAGE_W);
    EXPECT_FLOAT_EQ(drawers->controlHeight(), STAGE_H);
    // The list fills what the header leaves of the stage height, 768 * 320 / 432, or about 568.9
    // units.
    EXPECT_FLOAT_EQ(main().list->controlHeight(), STAGE_H - Theme::HEADER_HEIGHT);
    // Title centred; items at the bar's two ends.
    Header& h = main().header();
    // There is one item on either side, so front() is also the outermost one.
    const Rectangle left = h.leftItems().front()->getBounds(stage.get());
    const Rectangle right = h.rightItems().front()->getBounds(stage.get());
    EXPECT_NEAR(left.x, Theme::HEADER_PADDING, 0.5f);
    EXPECT_NEAR(right.right(), STAGE_W - Theme::HEADER_PADDING, 0.5f);
    shoot("panel");

    // Scrolled to the bottom, the list stays under the header: the header's pixels are unchanged.
    const uint32_t headerPixel = canvas.pixel(PIXEL_W / 2, 10);
    main().list->setScrollPosition(main().list->maxScrollPosition());
    shoot("panel-bottom");
    EXPECT_EQ(canvas.pixel(PIXEL_W / 2, 10), headerPixel);

    // Back to the top, where the help icon and the name picker were laid out, before overlays are
    // opened from them.
    main().list->setScrollPosition(0);
    auto callout =
        Callout::showText(theme, "対戦相手(CPU)の名前のタイプを\n変更することができます。", *main().helpIcon);
    shoot("callout");
    // Closed before the next overlay opens, so a picture shows one overlay at a time.
    callout->closeCallout();
    main().namePicker->openList();
    shoot("picker-open");
    main().namePicker->closeList();
    Alert::show(theme, *stage, "アラート", "初期状態に戻しますか？", {"    OK    ", "    Cancel    "});
    shoot("alert");
}

TEST_F(KitPanel, TheNavigatorSlidesBetweenScreensAndKeepsThemAsBuilt) {
    ScreenNavigator& nav = *drawers->navigator;
    // Holding the pointer keeps the screen alive after it leaves the stage, and allows the
    // identity check further down.
    auto first = nav.screen("Main");
    EXPECT_FALSE(nav.isTransitioning()) << "the first screen shows without a slide";
    EXPECT_FLOAT_EQ(first->x(), 0.0f);
    // The forward item asks for the rule screen; it comes in from the right.
    auto forward = main().header().rightItems().front();
    // The tap advances no frame, so the transition must have begun within the touch handling
    // itself.
    tap(centreOf(*forward));
    ASSERT_TRUE(nav.isTransitioning());
    auto rule = nav.screen("Rule");
    step(ScreenNavigator::TRANSITION_SECONDS / 2);
    // Only bounds are checked, not an exact position, so the test does not depend on the easing of
    // the slide.
    EXPECT_GT(rule->x(), 0.0f);
    EXPECT_LT(rule->x(), STAGE_W);
    EXPECT_LT(first->x(), 0.0f);
    shoot("slide");
    tap(centreOf(*forward));  // ignored while sliding
    // The extra 0.05 s is three frames, so that rounding to whole frames cannot leave the slide
    // just short of its end.
    step(ScreenNavigator::TRANSITION_SECONDS / 2 + 0.05);
    EXPECT_FALSE(nav.isTransitioning());
    EXPECT_EQ(nav.activeScreenName(), "Rule");
    EXPECT_FLOAT_EQ(rule->x(), 0.0f);
    // The screen that left is detached from its parent, not merely moved out of sight.
    EXPECT_EQ(first->parent(), nullptr);
    // Back: the main screen returns from the left, the same object, built once.
    auto back = static_cast<PanelScreen&>(*rule).header().leftItems().front();
    tap(centreOf(*back));
    // A quarter of the way both screens are still off their resting places. The full duration
    // stepped next more than covers the remaining three quarters.
    step(ScreenNavigator::TRANSITION_SECONDS / 4);
    EXPECT_LT(first->x(), 0.0f);
    EXPECT_GT(rule->x(), 0.0f);
    step(ScreenNavigator::TRANSITION_SECONDS);
    // The same pointer as at the start: the screen was reused, which the counters confirm.
    EXPECT_EQ(nav.activeScreen(), first);
    EXPECT_EQ(drawers->mainBuilt, 1);
    EXPECT_EQ(drawers->ruleBuilt, 1);
    EXPECT_FALSE(nav.showScreen("Main")) << "already shown";
    EXPECT_FALSE(nav.showScreen("Nowhere"));
    // Drawers follow the stage's size, and so does everything in them.
    stage->setStageSize(360, 600);
    EXPECT_FLOAT_EQ(first->controlWidth(), 360.0f);
    EXPECT_FLOAT_EQ(main().list->controlHeight(), 600 - Theme::HEADER_HEIGHT);
}

TEST_F(KitPanel, ABackEventSlidesBackAlsoWhenTheNavigatorBeganOnItsScreen) {
    // Opened straight on the rule screen: its back arrow must still bring the main screen in from the
    // left, and the main screen's forward arrow the rule screen from the right, every time.
    stage->removeChild(drawers.get());
    int mainBuilt = 0, ruleBuilt = 0;
    // The drawers are off the stage but still held by the fixture, so main() works and can lend
    // its texture.
    auto help = main().helpIcon->texture();
    auto nav = std::make_shared<ScreenNavigator>(theme);
    nav->addScreen("Main", [&] { return std::make_shared<DemoScreen>(theme, false, help, &mainBuilt); },
                   {{"showRule", "Rule"}});
    // The last argument marks "showMain" as a back event. In the first round "Main" has not been
    // shown yet, so the order of earlier screens could not tell that it belongs on the left.
    nav->addScreen("Rule", [&] { return std::make_shared<DemoScreen>(theme, true, help, &ruleBuilt); },
                   {{"showMain", "Main"}}, {"showMain"});
    // No Drawers surround this navigator, so nothing else gives it the stage's size.
    nav->setSize(STAGE_W, STAGE_H);
    stage->addChild(nav);
    ASSERT_TRUE(nav->showScreen("Rule"));
    auto rule = std::static_pointer_cast<PanelScreen>(nav->screen("Rule"));
    // The first round shows "Main" for the first time; the second repeats both slides with screens
    // that have been shown before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tap(centreOf(*rule->header().leftItems().front()));  // < 設定
        step(ScreenNavigator::TRANSITION_SECONDS / 2);
        // Looked up after the tap, because nothing has asked for "Main" before the first one.
        auto mainScreen = std::static_pointer_cast<PanelScreen>(nav->screen("Main"));
        ASSERT_TRUE(mainScreen);
        EXPECT_LT(mainScreen->x(), 0.0f) << "comes back from the left";
        EXPECT_GT(rule->x(), 0.0f);
        // A full duration on top of the half already stepped, so the slide is over before the next
        // tap; taps during a slide are ignored.
        step(ScreenNavigator::TRANSITION_SECONDS);
        ASSERT_EQ(nav->activeScreenName(), "Main");

        tap(centreOf(*mainScreen->header().rightItems().front()));  // ルール >
        step(ScreenNavigator::TRANSITION_SECONDS / 2);
        EXPECT_GT(rule->x(), 0.0f) << "comes in from the right";
        EXPECT_LT(mainScreen->x(), 0.0f);
        step(ScreenNavigator::TRANSITION_SECONDS);
        ASSERT_EQ(nav->activeScreenName(), "Rule");
    }
    // Four slides in two rounds, yet one build of each screen.
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_EQ(ruleBuilt, 1);
}

}  // namespace
}  // namespace talvane
