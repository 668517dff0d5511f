// Touch behaviour of the kit's controls, driven by stage touches on the stepped juggler clock.
//
//   stage 320 x 569
//   └── the control under test (or a GroupedList of rows holding it), placed directly on the stage
//   └── overlays opened by pickers, callouts and alerts, on top
#include <gtest/gtest.h>

#include "KitFixture.hpp"
#include "platform/controls/Alert.hpp"
#include "platform/controls/Button.hpp"
#include "platform/controls/Callout.hpp"
#include "platform/controls/GroupedList.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/PickerListPopup.hpp"
#include "platform/controls/Slider.hpp"
#include "platform/controls/ToggleSwitch.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {
namespace {

using test::KitFixture;
using ControlTouch = KitFixture;

template <class T>
std::shared_ptr<T> place(Stage& stage, std::shared_ptr<T> control, float x, float y) {
    control->setX(x);
    control->setY(y);
    stage.addChild(control);
    return control;
}

TEST_F(ControlTouch, ToggleFlipsOnATapOrWhereItsThumbIsLetGoAndSetOnIsSilent) {
    auto toggle = place(*stage, std::make_shared<ToggleSwitch>(theme), 100, 100);
    std::vector<bool> heard;
    toggle->setOnChange([&](bool on) { heard.push_back(on); });
    const Rectangle b = toggle->getBounds(stage.get());

    tap(centreOf(*toggle));
    EXPECT_TRUE(toggle->isOn());
    step(ToggleSwitch::SLIDE_SECONDS);
    toggle->setOn(false);
    EXPECT_FALSE(toggle->isOn());
    // Dragged from the left end three quarters across: on. Dragged back only a little: stays on.
    drag({b.x + 8, b.y + 15}, {b.x + 8 + 0.75f * b.width, b.y + 15}, 6);
    EXPECT_TRUE(toggle->isOn());
    drag({b.right() - 8, b.y + 15}, {b.right() - 14, b.y + 15}, 3);
    EXPECT_TRUE(toggle->isOn());
    // A touch that leaves the switch before it ends (without dragging its thumb) changes nothing.
    touch(TouchPhase::Began, centreOf(*toggle));
    touch(TouchPhase::Moved, {b.x + b.width / 2, b.bottom() + 40});
    touch(TouchPhase::Ended, {b.x + b.width / 2, b.bottom() + 40});
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(toggle->accessibleValue(), "ON");
}

TEST_F(ControlTouch, SliderReportsEveryValueWhileDraggedThenTheEndAndPagesByTen) {
    auto slider = place(*stage, std::make_shared<Slider>(theme), 60, 200);
    slider->setSize(200, Theme::SLIDER_HEIGHT);
    slider->setRange(90, 300);
    slider->setValue(100);
    std::vector<int> changes, ends;
    slider->setOnChange([&](int v) { changes.push_back(v); });
    slider->setOnChangeEnd([&](int v) { ends.push_back(v); });
    const Point thumb = slider->localToGlobal(
        {Theme::SLIDER_THUMB_SIZE / 2 + (200 - Theme::SLIDER_THUMB_SIZE) * 10.0f / 210.0f,
         Theme::SLIDER_HEIGHT / 2});
    drag(thumb, {thumb.x + 60, thumb.y}, 12, false);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(slider->isDragging());
    EXPECT_TRUE(ends.empty()) << "no end before the finger lifts";
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_GT(changes[i], changes[i - 1]) << "one report per new value";
    EXPECT_NEAR(changes.back(), 100 + 60 * 210 / (200 - Theme::SLIDER_THUMB_SIZE), 1);
    touch(TouchPhase::Ended, {thumb.x + 60, thumb.y});
    EXPECT_EQ(ends, (std::vector<int>{changes.back()}));
    EXPECT_EQ(slider->value(), changes.back());

    // Taps on the track beside the thumb move one page towards the tap.
    changes.clear();
    ends.clear();
    const int before = slider->value();
    tap(slider->localToGlobal({195, Theme::SLIDER_HEIGHT / 2}));
    tap(slider->localToGlobal({5, Theme::SLIDER_HEIGHT / 2}));
    tap(slider->localToGlobal({5, Theme::SLIDER_HEIGHT / 2}));
    EXPECT_EQ(changes, (std::vector<int>{before + 10, before, before - 10}));
    EXPECT_EQ(ends, changes);
    // Paging stops at the ends of the range.
    slider->setSize(240, Theme::SLIDER_HEIGHT);
    slider->setValue(292);
    changes.clear();
    tap(slider->localToGlobal({239, Theme::SLIDER_HEIGHT / 2}));
    tap(slider->localToGlobal({239, Theme::SLIDER_HEIGHT / 2}));
    EXPECT_EQ(changes, (std::vector<int>{300}));
}

TEST_F(ControlTouch, PickerOpensItsListChoosesAnItemAndIsDismissedOutside) {
    auto picker = place(*stage, std::make_shared<PickerList>(theme), 150, 100);
    picker->setItems({"0回", "1回", "2回", "制限なし"});
    EXPECT_FALSE(picker->setSelectedIndex(7)) << "past the items";
    EXPECT_FALSE(picker->setSelectedIndex(-1));
    EXPECT_EQ(picker->selectedIndex(), 0);
    ASSERT_TRUE(picker->setSelectedIndex(1));
    std::vector<int> heard;
    picker->setOnChange([&](int i) { heard.push_back(i); });

    tap(centreOf(*picker));
    ASSERT_TRUE(picker->isListOpen());
    auto popup = picker->popup();
    EXPECT_EQ(stage->getChildIndex(popup.get()), stage->numChildren() - 1) << "over everything";
    EXPECT_EQ(popup->numItems(), 4);
    tap(centreOf(*popup->itemView(3)));
    EXPECT_FALSE(picker->isListOpen());
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(picker->selectedText(), "制限なし");

    // Dismissed by a touch beside the card: no change, and the picker under it is not pressed again.
    tap(centreOf(*picker));
    ASSERT_TRUE(picker->isListOpen());
    tap({5, 5});
    EXPECT_FALSE(picker->isListOpen());
    // Choosing the item already chosen closes without a report.
    tap(centreOf(*picker));
    tap(centreOf(*picker->popup()->itemView(3)));
    EXPECT_EQ(heard, (std::vector<int>{3}));
    EXPECT_EQ(picker->selectedIndex(), 3);

    // The list closes with the picker when the picker leaves the stage.
    tap(centreOf(*picker));
    popup = picker->popup();
    picker->removeFromParent();
    EXPECT_EQ(popup->parent(), nullptr);
}

// A list of 6 sections x 5 rows (about 1400 units of content) in 320 x 500; the first row carries a
// button, the second a slider.
struct ListTouch : KitFixture {
    std::shared_ptr<GroupedList> list;
    std::shared_ptr<Button> button;
    std::shared_ptr<Slider> slider;
    int presses = 0;

    void SetUp() override {
        KitFixture::SetUp();
        list = std::make_shared<GroupedList>(theme);
        list->setSize(320, 500);
        list->setY(40);
        button = std::make_shared<Button>(theme, "リセット");
        button->setOnPress([this] { ++presses; });
        slider = std::make_shared<Slider>(theme);
        for (int s = 0; s < 6; ++s) {
            const int section = list->addSection(s % 2 ? "見出し" : "");
            for (int r = 0; r < 5; ++r) {
                std::shared_ptr<DisplayObject> accessory;
                if (s == 0 && r == 0) accessory = button;
                if (s == 0 && r == 1) accessory = slider;
                list->addRow(section, "行 " + std::to_string(s) + "-" + std::to_string(r), accessory);
            }
        }
        stage->addChild(list);
    }
};

TEST_F(ListTouch, AFlickKeepsScrollingWithMomentumAndSlowsToAStop) {
    ASSERT_GT(list->maxScrollPosition(), 500.0f);
    EXPECT_LT(list->numVisibleRows(), 30) << "rows out of view are not drawn";
    // 120 units up in 6 frames (1200 units per second).
    drag({200, 450}, {200, 330}, 6);
    const float atRelease = list->scrollPosition();
    EXPECT_NEAR(atRelease, 120 - GroupedList::DRAG_THRESHOLD, 2.0f) << "the content follows the finger";
    EXPECT_TRUE(list->isScrolling());
    step(0.1);
    const float soon = list->scrollPosition();
    EXPECT_GT(soon - atRelease, 50.0f) << "it keeps the finger's speed at first";
    step(0.5);
    const float later = list->scrollPosition();
    step(GroupedList::THROW_SECONDS);
    const float end = list->scrollPosition();
    EXPECT_GT(later, soon);
    EXPECT_LT(end - later, later - soon) << "slowing down";
    EXPECT_FALSE(list->isScrolling());
    EXPECT_LE(end, list->maxScrollPosition());
    // Rows shown are exactly those in view.
    for (int s = 0; s < list->numSections(); ++s)
        for (int r = 0; r < list->numRows(s); ++r) {
            auto row = list->rowAt(s, r);
            const bool inView = row->y() + row->controlHeight() > end && row->y() < end + 500;
            EXPECT_EQ(row->visible(), inView) << s << "-" << r;
        }
    // A still screen draws nothing more.
    canvas.render(*stage);
    step(0.5);
    EXPECT_FALSE(canvas.render(*stage));
}

TEST_F(ListTouch, PulledPastAnEndItStretchesThenSpringsBack) {
    drag({200, 100}, {200, 250}, 10, false);
    const float pulled = list->scrollPosition();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_NEAR(pulled, -(150 - GroupedList::DRAG_THRESHOLD) * GroupedList::ELASTICITY, 2.0f);
    Juggler::shared().advance(0.5);  // the finger rests before it lifts: no throw
    touch(TouchPhase::Ended, {200, 250});
    step(GroupedList::SPRING_SECONDS / 2);
    EXPECT_GT(list->scrollPosition(), pulled);
    EXPECT_LT(list->scrollPosition(), 0.0f);
    step(GroupedList::SPRING_SECONDS);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    // A throw towards the bottom overshoots the end and comes back to it.
    list->setScrollPosition(list->maxScrollPosition() - 40);
    drag({200, 450}, {200, 300}, 5);
    step(0.3);
    EXPECT_GT(list->scrollPosition(), list->maxScrollPosition());
    step(GroupedList::THROW_SECONDS + GroupedList::SPRING_SECONDS);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
}

TEST_F(ListTouch, ADragStartingOnAnAccessoryScrollsUnlessItIsASliderThumb) {
    const Point onButton = centreOf(*button);
    // Far enough: the list takes the touch, and the button does not fire when it is lifted over it again.
    drag(onButton, {onButton.x, onButton.y - 60}, 6, false);
    EXPECT_TRUE(list->isDragging());
    EXPECT_FALSE(button->isDown());
    touch(TouchPhase::Moved, onButton);
    touch(TouchPhase::Ended, onButton);
    EXPECT_EQ(presses, 0);
    step(3.0);
    list->setScrollPosition(0);
    // A few units of wobble: still a press, and the list stays put.
    drag(onButton, {onButton.x + 2, onButton.y - 4}, 3);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    // The slider's thumb keeps its touch: a drag that wanders vertically moves the value, not the list.
    int changes = 0;
    slider->setOnChange([&](int) { ++changes; });
    const Point thumb = slider->localToGlobal({Theme::SLIDER_THUMB_SIZE / 2, Theme::SLIDER_HEIGHT / 2});
    drag(thumb, {thumb.x + 50, thumb.y - 80}, 8);
    EXPECT_GT(changes, 0);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
}

TEST_F(ListTouch, TheWheelScrollsByStepsWithinTheEnds) {
    stage->handleWheel(200, 300, 0, -2);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2 * GroupedList::WHEEL_STEP);
    stage->handleWheel(200, 300, 0, 5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    stage->handleWheel(200, 300, 0, -1000);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
    stage->handleWheel(200, 10, 0, 3);  // above the list
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
}

TEST_F(ControlTouch, CalloutSitsOnTheSideWithRoomAndAnyTouchClosesIt) {
    auto low = place(*stage, std::make_shared<Quad>(20, 20), 290, STAGE_H - 60);
    auto high = place(*stage, std::make_shared<Quad>(20, 20), 10, 50);
    int lowTouches = 0;
    low->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++lowTouches; });
    const std::string text = "パスできる回数です。\nそれ以上パスすると失格となります。";

    auto above = Callout::showText(theme, text, *low);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->side(), Callout::Side::Above);
    const Rectangle a = above->bubble()->getBounds(stage.get());
    EXPECT_GE(a.x, Theme::CALLOUT_MARGIN - 0.5f);
    EXPECT_LE(a.right(), STAGE_W - Theme::CALLOUT_MARGIN + 0.5f);
    EXPECT_LE(a.bottom(), low->y());
    int closed = 0;
    above->setOnClose([&] { ++closed; });
    tap(centreOf(*above->bubble()));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(above->parent(), nullptr);
    tap(centreOf(*above->bubble()));
    EXPECT_EQ(closed, 1);

    auto below = Callout::showText(theme, text, *high);
    EXPECT_EQ(below->side(), Callout::Side::Below);
    EXPECT_GE(below->bubble()->getBounds(stage.get()).y, high->y() + 20);
    // A touch elsewhere closes it too, and reaches nothing under it.
    tap(centreOf(*low));
    EXPECT_EQ(below->parent(), nullptr);
    EXPECT_EQ(lowTouches, 0);
    EXPECT_FALSE(Callout::showText(theme, text, *std::make_shared<Quad>(5, 5))) << "anchor off the stage";
}

TEST_F(ControlTouch, AlertIsCentredAndModalAndReportsTheButtonPressed) {
    auto under = place(*stage, std::make_shared<Button>(theme, "リセット"), 120, 270);
    int underPresses = 0;
    under->setOnPress([&] { ++underPresses; });
    std::vector<int> heard;
    auto alert = Alert::show(theme, *stage, "アラート", "初期状態に戻しますか？",
                             {"    OK    ", "    Cancel    "}, [&](int i) { heard.push_back(i); });
    const Point c = centreOf(*alert->panel());
    EXPECT_NEAR(c.x, STAGE_W / 2, 1.0f);
    EXPECT_NEAR(c.y, STAGE_H / 2, 1.0f);
    tap(centreOf(*under));  // covered by the alert's backdrop or panel
    tap({5, 5});
    EXPECT_EQ(underPresses, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(alert->isOpen());
    tap(centreOf(*alert->buttonView(1)));
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_FALSE(alert->isOpen());
    tap(centreOf(*under));
    EXPECT_EQ(underPresses, 1);
}

}  // namespace
}  // namespace talvane
