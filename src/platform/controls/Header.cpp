// Header: background, centred title and the two item rows.
#include "platform/controls/Header.hpp"

#include <algorithm>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

namespace {
constexpr float ITEM_GAP = 4.0f;

// Controls are measured by their laid-out size times their scale, other objects by their bounds.
float widthOf(const DisplayObject& o) {
    if (auto* c = dynamic_cast<const Control*>(&o)) return c->controlWidth() * c->scaleX();
    return o.bounds().width;
}
float heightOf(const DisplayObject& o) {
    if (auto* c = dynamic_cast<const Control*>(&o)) return c->controlHeight() * c->scaleY();
    return o.bounds().height;
}
}  // namespace

Header::Header(const Theme& theme) : Control(theme, AccessibleRole::Header) {
    mSkin = std::make_shared<Scale9Image>(theme.texture(Theme::HEADER), theme.grid(Theme::HEADER));
    addChild(mSkin);
    mTitleText = std::make_shared<TextField>(0.0f, 0.0f, "", Theme::FONT_BOLD, Theme::HEADER_TITLE_SIZE,
                                             Theme::TEXT, true);
    mTitleText->setTouchable(false);
    addChild(mTitleText);
}

Header::~Header() = default;

void Header::setTitle(std::string title) {
    mTitle = std::move(title);
    setAccessibleLabel(mTitle);
    mTitleText->setText(mTitle);
    invalidateLayout();
}

// The items come by value, so passing leftItems() back in still works after the slot is cleared.
void Header::replaceItems(std::vector<std::shared_ptr<DisplayObject>>& slot,
                          std::vector<std::shared_ptr<DisplayObject>> items) {
    // An item may have moved to another parent since it was set; it is then left where it is.
    for (auto& old : slot)
        if (old->parent() == this) removeChild(old.get());
    slot.clear();
    for (auto& item : items) {
        if (!item) continue;
        // Initialised before layout() asks for its width and height.
        if (auto* c = dynamic_cast<Control*>(item.get())) c->initializeNow();
        addChild(item);
        slot.push_back(std::move(item));
    }
    invalidateLayout();
}

void Header::setLeftItems(std::vector<std::shared_ptr<DisplayObject>> items) {
    replaceItems(mLeft, std::move(items));
}

void Header::setRightItems(std::vector<std::shared_ptr<DisplayObject>> items) {
    replaceItems(mRight, std::move(items));
}

void Header::initialize() {}

void Header::layout() {
    const float w = controlWidth(), h = controlHeight();
    mSkin->setRectSize(w, h);
    // Ends one ITEM_GAP past the last left item, or stays at the padding when there is none.
    float left = Theme::HEADER_PADDING;
    for (auto& item : mLeft) {
        item->setX(left);
        item->setY((h - heightOf(*item)) / 2);
        left += widthOf(*item) + ITEM_GAP;
    }
    float right = w - Theme::HEADER_PADDING;
    // Placed from the last item inwards, so the row keeps its given order. From a limit of 310,
    // items 40 and 30 wide land at 236 and 280.
    for (auto it = mRight.rbegin(); it != mRight.rend(); ++it) {
        right -= widthOf(**it);
        (*it)->setX(right);
        (*it)->setY((h - heightOf(**it)) / 2);
        right -= ITEM_GAP;
    }
    // The title stays centred on the bar: it may use the width that both sides leave free.
    const float side = std::max(left, w - right);
    // With w 320, left at 60 and right at 280, the sides take 60 and 40. The larger counts on
    // both, so the title gets 200 units from 60 to 260, centred on 160.
    const float room = std::max(0.0f, w - 2 * side);
    // The box is fixed, so a long title is scaled down inside it instead of widening the field.
    mTitleText->setAutoSize(TextAutoSize::None);
    mTitleText->setAutoScale(true);
    mTitleText->setWidth(room);
    mTitleText->setHeight(h);
    mTitleText->setX(side);
    mTitleText->setY(0.0f);
}

}  // namespace talvane
