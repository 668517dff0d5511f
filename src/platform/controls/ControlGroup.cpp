// ControlGroup: side-by-side layout of its items.
#include "platform/controls/ControlGroup.hpp"

#include <algorithm>

namespace talvane {

// Arranges items from left to right in the order they were added, centred as a block in the group.
// The preferred size comes from measuring the items, and layout() uses the same measurements to
// place them. Adding an item or changing the gap triggers a new layout.
ControlGroup::ControlGroup(const Theme& theme, float gap)
    : Control(theme, AccessibleRole::Group), mGap(gap) {}

void ControlGroup::add(std::shared_ptr<DisplayObject> item) {
    if (!item) return;
    // Builds the control's content now, so that layout measures it with that content in place.
    if (auto* c = dynamic_cast<Control*>(item.get())) c->initializeNow();
    addChild(item);
    mItems.push_back(std::move(item));
    invalidateLayout();
}

void ControlGroup::setGap(float gap) {
    if (gap == mGap) return;
    mGap = gap;
    invalidateLayout();
}

float ControlGroup::itemWidth(const DisplayObject& item) {
    if (auto* c = dynamic_cast<const Control*>(&item)) return c->controlWidth() * c->scaleX();
    return item.bounds().width;
}

float ControlGroup::itemHeight(const DisplayObject& item) {
    if (auto* c = dynamic_cast<const Control*>(&item)) return c->controlHeight() * c->scaleY();
    return item.bounds().height;
}

float ControlGroup::preferredWidth() const {
    float w = 0.0f;
    for (const auto& item : mItems)
        w += itemWidth(*item);
    // Gaps lie only between items: three items have two.
    if (mItems.size() > 1) w += mGap * static_cast<float>(mItems.size() - 1);
    return w;
}

float ControlGroup::preferredHeight() const {
    float h = 0.0f;
    for (const auto& item : mItems)
        h = std::max(h, itemHeight(*item));
    return h;
}

void ControlGroup::layout() {
    const float h = controlHeight();
    // Items 40 and 60 wide with a gap of 5 need 105, so in a width of 145 they start at 20. If the
    // group is too narrow they start at 0 and run over the right side.
    float x = std::max(0.0f, (controlWidth() - preferredWidth()) / 2);
    for (const auto& item : mItems) {
        // Place by the drawn edges: a Control by its pivot, anything else by its bounds.
        float dx = 0.0f, dy = 0.0f;
        if (auto* c = dynamic_cast<const Control*>(item.get())) {
            // The offset from the item's position to its left edge. A pivot of 10 at scale 2 gives
            // -20, so the item is set at x + 20 and its edge lands on x.
            dx = -c->pivotX() * c->scaleX();
            dy = -c->pivotY() * c->scaleY();
        } else {
            const Rectangle b = item->bounds();
            dx = b.x - item->x();
            dy = b.y - item->y();
        }
        item->setX(x - dx);
        item->setY((h - itemHeight(*item)) / 2 - dy);
        x += itemWidth(*item) + mGap;
    }
}

}  // namespace talvane
