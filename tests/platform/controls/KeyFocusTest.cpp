// The keyboard focus of the kit: the ring's walk along its targets (wrapping both ways, starting from the
// owner's default), a target that keeps Left/Right, what a key may reach, and the keys of an open picker
// list (wrapping highlight, Enter chooses, the ring inside the card).
#include <gtest/gtest.h>

#include "KitFixture.hpp"
#include "platform/controls/KeyFocus.hpp"
#include "platform/controls/PickerList.hpp"
#include "platform/controls/PickerListPopup.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane::test {
namespace {

using Key = KeyboardEvent;

struct KeyFocusTest : KitFixture {
    // Three boxes on the stage, each pressed into `presses`; the middle one takes the arrows when
    // `adjusting`.
    KeyFocus::Targets targets(bool adjusting = false) {
        KeyFocus::Targets out;
        for (int i = 0; i < 3; ++i) {
            auto box = boxes[static_cast<std::size_t>(i)];
            std::function<bool(int)> adjust;
            if (adjusting && i == 1)
                adjust = [this](int step) {
                    adjusted += step;
                    return true;
                };
            out.push_back({box, [this, i] { presses.push_back(i); }, adjust});
        }
        return out;
    }
    void SetUp() override {
        KitFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto box = std::make_shared<Sprite>();
            box->addChild(std::make_shared<Quad>(40.0f, 20.0f, 0x808080));
            box->setX(10.0f + 50.0f * static_cast<float>(i));
            stage->addChild(box);
            boxes.push_back(box);
        }
    }
    std::vector<std::shared_ptr<Sprite>> boxes;
    std::vector<int> presses;
    int adjusted = 0;
    KeyFocus focus;
};

TEST_F(KeyFocusTest, TheFocusWalksAndWrapsBothWaysAndEnterPressesTheFocusedOrTheDefault) {
    // No focus yet: Enter presses the owner's default; without one it only shows the focus on the first.
    EXPECT_TRUE(focus.onKey(Key::ENTER, targets(), 2));
    EXPECT_EQ(presses, std::vector<int>{2});
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_TRUE(focus.onKey(Key::ENTER, targets()));
    EXPECT_EQ(focus.focused(), boxes[0].get());
    EXPECT_EQ(presses.size(), 1u);

    const struct {
        int key;
        int at;
    } walk[] = {{Key::TAB, 1}, {Key::DOWN, 2}, {Key::RIGHT, 0}, {Key::UP, 2}, {Key::LEFT, 1}};
    for (const auto& step : walk) {
        EXPECT_TRUE(focus.onKey(step.key, targets()));
        EXPECT_EQ(focus.indexIn(targets()), step.at) << step.key;
    }
    EXPECT_EQ(focus.ring()->parent(), boxes[1].get()) << "the ring is drawn on the focused object";
    EXPECT_TRUE(focus.onKey(Key::SPACE, targets()));
    EXPECT_EQ(presses, (std::vector<int>{2, 1}));
    EXPECT_FALSE(focus.onKey('x', targets())) << "other keys are the owner's";
    EXPECT_FALSE(focus.onKey(Key::TAB, {})) << "nothing to focus";
}

TEST_F(KeyFocusTest, ATargetThatAdjustsKeepsTheArrowsAndHiddenObjectsAreOutOfReach) {
    focus.focus(boxes[1]);
    EXPECT_TRUE(focus.onKey(Key::RIGHT, targets(true)));
    EXPECT_TRUE(focus.onKey(Key::LEFT, targets(true)));
    EXPECT_TRUE(focus.onKey(Key::RIGHT, targets(true)));
    EXPECT_EQ(adjusted, 1);
    EXPECT_EQ(focus.focused(), boxes[1].get());
    EXPECT_TRUE(focus.onKey(Key::DOWN, targets(true)));
    EXPECT_EQ(focus.focused(), boxes[2].get()) << "Up/Down still move on";

    EXPECT_TRUE(KeyFocus::isReachable(*boxes[0]));
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    auto inner = std::make_shared<Sprite>();
    holder->addChild(inner);
    holder->setVisible(false);
    EXPECT_FALSE(KeyFocus::isReachable(*inner)) << "a hidden ancestor hides it";
    holder->setVisible(true);
    inner->setTouchable(false);
    EXPECT_FALSE(KeyFocus::isReachable(*inner));
    EXPECT_FALSE(KeyFocus::isReachable(Sprite())) << "off the stage";
}

TEST_F(KeyFocusTest, AnOpenPickerListMovesItsHighlightWithTheKeysAndEnterChooses) {
    auto picker = std::make_shared<PickerList>(theme);
    picker->setItems({"a", "b", "c"});
    picker->setSelectedIndex(1);
    int chosen = -1;
    picker->setOnChange([&chosen](int i) { chosen = i; });
    stage->addChild(picker);
    ASSERT_TRUE(picker->openList());
    auto list = picker->popup();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->highlightedIndex(), -1) << "a list opened by touch shows no keyboard highlight";
    EXPECT_TRUE(list->onKey(Key::DOWN));
    EXPECT_EQ(list->highlightedIndex(), 1) << "the first key starts on the chosen item";
    EXPECT_TRUE(list->onKey(Key::DOWN));
    EXPECT_TRUE(list->onKey(Key::DOWN));
    EXPECT_EQ(list->highlightedIndex(), 0) << "wraps past the last";
    EXPECT_TRUE(list->onKey(Key::UP));
    EXPECT_EQ(list->highlightedIndex(), 2);
    // The ring stays inside the card, where the clipped items cannot cut it.
    const Rectangle card = list->card()->getBounds(stage.get());
    bool ringInside = false;
    std::vector<DisplayObject*> stack{list->card().get()};
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        if (at->name() == "focusRing") {
            const Rectangle r = at->getBounds(stage.get());
            ringInside = r.left() >= card.left() && r.right() <= card.right();
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(at))
            for (const auto& child : c->children())
                stack.push_back(child.get());
    }
    EXPECT_TRUE(ringInside);
    EXPECT_TRUE(list->onKey(Key::ENTER));
    EXPECT_FALSE(picker->isListOpen());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(picker->selectedIndex(), 2);
}

}  // namespace
}  // namespace talvane::test
