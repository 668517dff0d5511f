// A vertically scrolling list of sections, each with an optional header text over a rounded group of
// rows (label, accessory control, optional help icon). The list is clipped to its size and draws only the
// rows in view.
//
// Scrolling: a drag moves the content with the finger; past either end it moves at a third of the finger's
// pace (elastic edges). Let go, it keeps the finger's speed and slows down (momentum); past an end it
// springs back. A touch that begins on an accessory stays with the accessory until it moves more than
// DRAG_THRESHOLD vertically; then the list takes it over and scrolls (the accessory's press is cancelled),
// unless the accessory already holds the touch (a slider being dragged). The mouse wheel scrolls by
// WHEEL_STEP per notch, within the ends. Speeds are measured on the shared juggler's time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.hpp"
#include "platform/controls/GroupedListRow.hpp"

namespace talvane {

class Scale9Image;
class Tween;

class GroupedList : public Control {
  public:
    // Units a touch must travel vertically before the list takes it.
    static constexpr float DRAG_THRESHOLD = 8.0f;
    // Content movement per unit of finger movement beyond an end.
    static constexpr float ELASTICITY = 0.33f;
    // Seconds of the spring back to an end.
    static constexpr double SPRING_SECONDS = 0.4;
    // Units scrolled per wheel notch.
    static constexpr float WHEEL_STEP = 44.0f;
    // Momentum: the speed (units per second) at release decays to nothing over about this many seconds.
    static constexpr double THROW_SECONDS = 1.6;

    explicit GroupedList(const Theme& theme);
    ~GroupedList() override;

    // Adds a section at the end (an empty header: a plain gap above it); returns its index.
    int addSection(std::string header = "");
    // Adds a row at the end of `section`; returns it, or null for an unknown section. `accessory` and
    // `helpIcon` may be null.
    std::shared_ptr<GroupedListRow> addRow(int section, std::string label,
                                           std::shared_ptr<DisplayObject> accessory,
                                           std::shared_ptr<DisplayObject> helpIcon = nullptr);
    // Removes every section and row and scrolls back to the top.
    void clear();

    int numSections() const { return static_cast<int>(mSections.size()); }
    int numRows(int section) const;
    // Null out of range.
    std::shared_ptr<GroupedListRow> rowAt(int section, int index) const;
    const std::string& sectionHeader(int section) const;

    // Scrolling, in content units: 0 shows the top; maxScrollPosition() the bottom.
    float scrollPosition() const { return mScroll; }
    // Jumps (clamped to the ends) and stops any motion.
    void setScrollPosition(float position);
    float maxScrollPosition() const;
    // Scrolls the least that shows all of `object` (a row's control), when it is in the list.
    void scrollToShow(const DisplayObject& object);
    // Dragged, thrown or springing back.
    bool isScrolling() const;
    bool isDragging() const { return mDragging; }
    // Stops momentum or a spring where it stands (then springs to an end if beyond it).
    void stopScrolling();
    // Rows drawn now (in view).
    int numVisibleRows() const;

    float preferredWidth() const override { return 320.0f; }
    float preferredHeight() const override;

  protected:
    void initialize() override;
    void layout() override;

  private:
    struct Section {
        std::string header;
        std::shared_ptr<DisplayObject> headerView;
        std::vector<std::shared_ptr<GroupedListRow>> rows;
    };
    struct Sample {
        double time;
        float y;
    };

    void onTouch(class TouchEvent& event);
    void onWheel(class WheelEvent& event);
    void relayoutContent();
    void applyScroll(float position);
    void updateVisibleRows();
    void release();
    void throwWith(float velocity);
    void springBack();
    void killMotion();
    static double now();

    std::vector<Section> mSections;
    std::shared_ptr<Scale9Image> mBackground;
    std::shared_ptr<Sprite> mContent;
    float mContentHeight = 0.0f;
    float mScroll = 0.0f;
    bool mLayoutDirty = true;

    // The touch being followed (-1: none); whether the list has taken it.
    int mTouchId = -1;
    bool mDragging = false;
    float mTouchStartY = 0.0f, mScrollStart = 0.0f, mLastY = 0.0f;
    std::vector<Sample> mSamples;
    std::shared_ptr<Tween> mMotion, mRetired;
    bool mSpringing = false;
};

}  // namespace talvane
