// A settings-like demo panel with every control, drawn headless at 432 x 768 for a look (pictures under
// <build>/tests/platform/controls/), the navigator's slides between two screens of it, and drawers that hold
// the screens of their table and follow its links.
//
//   stage 320 x 569
//   └── NavigatorDrawers (stage-sized) of a table of two rows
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
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/NavigatorDrawers.hpp"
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

// The demo's two screens as a table: "Main" leads to "Rule" ("showRule"), "Rule" back to "Main"
// ("showMain", a back link when `backArrow`). Each factory counts the screens it made.
ScreenTable demoTable(std::shared_ptr<Texture> help, int* mainBuilt, int* ruleBuilt, bool backArrow = false) {
    return {
        {"Main",
         [help, mainBuilt](const Theme& t) {
             return std::make_shared<DemoScreen>(t, false, help, mainBuilt);
         },
         {{"showRule", "Rule"}}},
        {"Rule",
         [help, ruleBuilt](const Theme& t) { return std::make_shared<DemoScreen>(t, true, help, ruleBuilt); },
         {{"showMain", "Main", backArrow}}},
    };
}

struct KitPanel : test::KitFixture {
    std::shared_ptr<NavigatorDrawers> drawers;
    std::shared_ptr<Texture> help;
    int mainBuilt = 0, ruleBuilt = 0;
    void SetUp() override {
        KitFixture::SetUp();
        AssetStore menu(2.0f, std::make_shared<SdlImageDecoder>());
        menu.enqueue(TALVANE_ASSET_DIR "/menu2x.png");
        menu.enqueue(TALVANE_ASSET_DIR "/menu2x.json");
        menu.loadAllNow();
        help = menu.getTexture("question");
        drawers = std::make_shared<NavigatorDrawers>(theme, demoTable(help, &mainBuilt, &ruleBuilt));
        stage->addChild(drawers);
    }
    DemoScreen& main() { return static_cast<DemoScreen&>(*drawers->navigator()->screen("Main")); }
};

TEST_F(KitPanel, APanelWithEveryControlLooksLikeASettingsScreen) {
    ASSERT_TRUE(drawers->navigator()->screen("Main"));
    EXPECT_FLOAT_EQ(drawers->controlWidth(), STAGE_W);
    EXPECT_FLOAT_EQ(drawers->controlHeight(), STAGE_H);
    EXPECT_FLOAT_EQ(main().list->controlHeight(), STAGE_H - Theme::HEADER_HEIGHT);
    // Title centred; items at the bar's two ends.
    Header& h = main().header();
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

    main().list->setScrollPosition(0);
    auto callout =
        Callout::showText(theme, "対戦相手(CPU)の名前のタイプを\n変更することができます。", *main().helpIcon);
    shoot("callout");
    callout->closeCallout();
    main().namePicker->openList();
    shoot("picker-open");
    main().namePicker->closeList();
    Alert::show(theme, *stage, "アラート", "初期状態に戻しますか？", {"    OK    ", "    Cancel    "});
    shoot("alert");
}

TEST_F(KitPanel, TheNavigatorSlidesBetweenScreensAndKeepsThemAsBuilt) {
    ScreenNavigator& nav = *drawers->navigator();
    auto first = nav.screen("Main");
    EXPECT_FALSE(nav.isTransitioning()) << "the first screen shows without a slide";
    EXPECT_FLOAT_EQ(first->x(), 0.0f);
    // The forward item asks for the rule screen; it comes in from the right.
    auto forward = main().header().rightItems().front();
    tap(centreOf(*forward));
    ASSERT_TRUE(nav.isTransitioning());
    auto rule = nav.screen("Rule");
    step(ScreenNavigator::TRANSITION_SECONDS / 2);
    EXPECT_GT(rule->x(), 0.0f);
    EXPECT_LT(rule->x(), STAGE_W);
    EXPECT_LT(first->x(), 0.0f);
    shoot("slide");
    tap(centreOf(*forward));  // ignored while sliding
    step(ScreenNavigator::TRANSITION_SECONDS / 2 + 0.05);
    EXPECT_FALSE(nav.isTransitioning());
    EXPECT_EQ(nav.activeScreenName(), "Rule");
    EXPECT_FLOAT_EQ(rule->x(), 0.0f);
    EXPECT_EQ(first->parent(), nullptr);
    // Back: the main screen returns from the left, the same object, built once.
    auto back = static_cast<PanelScreen&>(*rule).header().leftItems().front();
    tap(centreOf(*back));
    step(ScreenNavigator::TRANSITION_SECONDS / 4);
    EXPECT_LT(first->x(), 0.0f);
    EXPECT_GT(rule->x(), 0.0f);
    step(ScreenNavigator::TRANSITION_SECONDS);
    EXPECT_EQ(nav.activeScreen(), first);
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_EQ(ruleBuilt, 1);
    EXPECT_FALSE(nav.showScreen("Main")) << "already shown";
    EXPECT_FALSE(nav.showScreen("Nowhere"));
    // Drawers follow the stage's size, and so does everything in them.
    stage->setStageSize(360, 600);
    EXPECT_FLOAT_EQ(first->controlWidth(), 360.0f);
    EXPECT_FLOAT_EQ(main().list->controlHeight(), 600 - Theme::HEADER_HEIGHT);
}

TEST_F(KitPanel, TheDrawersHoldTheScreensOfTheirTableAndFollowItsLinks) {
    // One more row is one more screen: "About", reached from "Main" and leading back to it.
    stage->removeChild(drawers.get());
    mainBuilt = ruleBuilt = 0;
    int aboutBuilt = 0;
    ScreenTable table = demoTable(help, &mainBuilt, &ruleBuilt);
    table[0].links.push_back({"showAbout", "About"});
    table.push_back({"About",
                     [&aboutBuilt](const Theme& t) {
                         ++aboutBuilt;
                         return std::make_shared<PanelScreen>(t);
                     },
                     {{"done", "Main", true}}});
    auto withAbout = std::make_shared<NavigatorDrawers>(theme, table, "Nowhere");
    EXPECT_EQ(withAbout->firstScreen(), "Main") << "a name the table lacks shows its first row";
    EXPECT_FALSE(withAbout->navigator()) << "nothing is built before the stage";
    stage->addChild(withAbout);
    ScreenNavigator& nav = *withAbout->navigator();
    EXPECT_EQ(nav.screenNames(), (std::vector<std::string>{"About", "Main", "Rule"}));
    EXPECT_EQ(nav.activeScreenName(), "Main");
    EXPECT_EQ(std::make_tuple(mainBuilt, ruleBuilt, aboutBuilt), std::make_tuple(1, 0, 0));

    // Each link of the table leads where its row says, a back link sliding back.
    static_cast<PanelScreen&>(*nav.activeScreen()).dispatchScreenEvent("showAbout");
    step(ScreenNavigator::TRANSITION_SECONDS + 0.05);
    ASSERT_EQ(nav.activeScreenName(), "About");
    auto about = std::static_pointer_cast<PanelScreen>(nav.activeScreen());
    about->dispatchScreenEvent("showRule");  // not a link of "About"
    EXPECT_FALSE(nav.isTransitioning());
    about->dispatchScreenEvent("done");
    step(ScreenNavigator::TRANSITION_SECONDS / 2);
    EXPECT_LT(nav.screen("Main")->x(), 0.0f) << "comes back from the left";
    step(ScreenNavigator::TRANSITION_SECONDS);
    EXPECT_EQ(nav.activeScreenName(), "Main");
    tap(centreOf(*static_cast<PanelScreen&>(*nav.activeScreen()).header().rightItems().front()));
    step(ScreenNavigator::TRANSITION_SECONDS + 0.05);
    EXPECT_EQ(nav.activeScreenName(), "Rule");
    EXPECT_EQ(std::make_tuple(mainBuilt, ruleBuilt, aboutBuilt), std::make_tuple(1, 1, 1));

    // An empty table: drawers with an empty navigator.
    auto empty = std::make_shared<NavigatorDrawers>(theme, ScreenTable{}, "Main");
    EXPECT_EQ(empty->firstScreen(), "");
    stage->addChild(empty);
    EXPECT_TRUE(empty->navigator()->screenNames().empty());
    EXPECT_FALSE(empty->navigator()->activeScreen());
}

TEST_F(KitPanel, ABackEventSlidesBackAlsoWhenTheNavigatorBeganOnItsScreen) {
    // Opened straight on the rule screen: its back arrow must still bring the main screen in from the
    // left, and the main screen's forward arrow the rule screen from the right, every time.
    stage->removeChild(drawers.get());
    mainBuilt = ruleBuilt = 0;
    auto onRule =
        std::make_shared<NavigatorDrawers>(theme, demoTable(help, &mainBuilt, &ruleBuilt, true), "Rule");
    stage->addChild(onRule);
    ScreenNavigator* nav = onRule->navigator().get();
    ASSERT_TRUE(nav);
    ASSERT_EQ(nav->activeScreenName(), "Rule");
    auto rule = std::static_pointer_cast<PanelScreen>(nav->screen("Rule"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tap(centreOf(*rule->header().leftItems().front()));  // < 設定
        step(ScreenNavigator::TRANSITION_SECONDS / 2);
        auto mainScreen = std::static_pointer_cast<PanelScreen>(nav->screen("Main"));
        ASSERT_TRUE(mainScreen);
        EXPECT_LT(mainScreen->x(), 0.0f) << "comes back from the left";
        EXPECT_GT(rule->x(), 0.0f);
        step(ScreenNavigator::TRANSITION_SECONDS);
        ASSERT_EQ(nav->activeScreenName(), "Main");

        tap(centreOf(*mainScreen->header().rightItems().front()));  // ルール >
        step(ScreenNavigator::TRANSITION_SECONDS / 2);
        EXPECT_GT(rule->x(), 0.0f) << "comes in from the right";
        EXPECT_LT(mainScreen->x(), 0.0f);
        step(ScreenNavigator::TRANSITION_SECONDS);
        ASSERT_EQ(nav->activeScreenName(), "Rule");
    }
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_EQ(ruleBuilt, 1);
}

}  // namespace
}  // namespace talvane
