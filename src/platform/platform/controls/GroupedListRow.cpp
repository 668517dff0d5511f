// GroupedListRow: the plate, label, help icon, accessory and separator of one row.
#include "platform/controls/GroupedListRow.hpp"

#include <algorithm>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

namespace {
constexpr float HELP_GAP = 6.0f;
constexpr float ACCESSORY_GAP = 8.0f;
constexpr float ACCESSORY_MARGIN = 6.0f;  // above and below an accessory taller than a row

const char* skinOf(GroupedListRow::Position p) {
    switch (p) {
        case GroupedListRow::Position::Single:
            return Theme::ROW_SINGLE;
        case GroupedListRow::Position::Top:
            return Theme::ROW_TOP;
        case GroupedListRow::Position::Middle:
            return Theme::ROW_MIDDLE;
        case GroupedListRow::Position::Bottom:
            return Theme::ROW_BOTTOM;
    }
    return Theme::ROW_SINGLE;
}

// Width and height an item takes in its parent, and the offset of its drawn left/top edge from its x/y.
struct Extent {
    float w, h, dx, dy;
};
Extent extentOf(const DisplayObject& o) {
    if (auto* c = dynamic_cast<const Control*>(&o))
        return {c->controlWidth() * c->scaleX(), c->controlHeight() * c->scaleY(), -c->pivotX() * c->scaleX(),
                -c->pivotY() * c->scaleY()};
    const Rectangle b = o.bounds();
    return {b.width, b.height, b.x - o.x(), b.y - o.y()};
}

}  // namespace

GroupedListRow::GroupedListRow(const Theme& theme, std::string label,
                               std::shared_ptr<DisplayObject> accessory,
                               std::shared_ptr<DisplayObject> helpIcon)
    : Control(theme, AccessibleRole::ListItem),
      mLabel(std::move(label)),
      mAccessory(std::move(accessory)),
      mHelpIcon(std::move(helpIcon)) {
    setAccessibleLabel(mLabel);
    mPlate = std::make_shared<Scale9Image>(theme.texture(skinOf(mPosition)), theme.grid(skinOf(mPosition)));
    addChild(mPlate);
    mSeparator = std::make_shared<Image>(theme.texture(Theme::ROW_SEPARATOR));
    mSeparator->setTouchable(false);
    addChild(mSeparator);
    mText = std::make_shared<TextField>(0.0f, 0.0f, mLabel, Theme::FONT, Theme::ROW_LABEL_SIZE, Theme::TEXT);
    mText->setHAlign(HAlign::Left);
    mText->setTouchable(false);
    addChild(mText);
    if (mHelpIcon) addChild(mHelpIcon);
    if (mAccessory) addChild(mAccessory);
    // Accessories are laid out (and sized) before they reach the stage, so the row can measure them.
    if (auto* c = dynamic_cast<Control*>(mAccessory.get())) c->initializeNow();
}

GroupedListRow::~GroupedListRow() = default;

void GroupedListRow::setPosition(Position position) {
    if (position == mPosition) return;
    mPosition = position;
    mPlate->setTexture(theme().texture(skinOf(position)), theme().grid(skinOf(position)));
    invalidateLayout();
}

float GroupedListRow::preferredHeight() const {
    const float accessory = mAccessory ? extentOf(*mAccessory).h + 2 * ACCESSORY_MARGIN : 0.0f;
    return std::max(Theme::ROW_HEIGHT, accessory);
}

void GroupedListRow::initialize() {}

void GroupedListRow::setNote(std::string note) {
    mNote = std::move(note);
    if (!mNoteText && !mNote.empty()) {
        mNoteText = std::make_shared<TextField>(0.0f, 0.0f, mNote, Theme::FONT, NOTE_SIZE, NOTE_COLOR, true);
        mNoteText->setHAlign(HAlign::Left);
        mNoteText->setTouchable(false);
        mNoteText->setName("note");
        addChild(mNoteText);
    } else if (mNoteText) {
        mNoteText->setText(mNote);
    }
    invalidateLayout();
}

void GroupedListRow::layout() {
    const float w = controlWidth(), h = controlHeight();
    mPlate->setRectSize(w, h);
    const bool line = mPosition == Position::Top || mPosition == Position::Middle;
    mSeparator->setVisible(line && mSeparator->texture());
    if (mSeparator->texture()) {
        mSeparator->setX(Theme::ROW_PADDING);
        mSeparator->setWidth(std::max(0.0f, w - Theme::ROW_PADDING));
        mSeparator->setY(h - mSeparator->height());
    }
    float right = w - Theme::ROW_PADDING;
    if (mAccessory) {
        const Extent e = extentOf(*mAccessory);
        mAccessory->setX(right - e.w - e.dx);
        mAccessory->setY((h - e.h) / 2 - e.dy);
        right -= e.w + ACCESSORY_GAP;
    }
    const float helpW = mHelpIcon ? extentOf(*mHelpIcon).w + HELP_GAP : 0.0f;
    const float room = std::max(0.0f, right - Theme::ROW_PADDING - helpW);
    mText->setAutoSize(TextAutoSize::BothDirections);
    if (mText->width() > room) {
        mText->setAutoSize(TextAutoSize::None);
        mText->setWidth(room);
        mText->setHeight(h);
        mText->setAutoScale(true);
    }
    mText->setX(Theme::ROW_PADDING - TextField::PADDING);
    mText->setY((h - mText->height()) / 2);
    if (mNoteText && !mNote.empty()) {
        mNoteText->setVisible(true);
        mNoteText->setAutoSize(TextAutoSize::BothDirections);
        if (mNoteText->width() > room + helpW) {
            mNoteText->setAutoSize(TextAutoSize::None);
            mNoteText->setWidth(room + helpW);
            mNoteText->setAutoScale(true);
        }
        // Label and note as one block, centred.
        const float block = mText->height() + mNoteText->height() - 2 * TextField::PADDING;
        mText->setY((h - block) / 2 - TextField::PADDING);
        mNoteText->setX(mText->x());
        mNoteText->setY(mText->y() + mText->height() - 2 * TextField::PADDING);
    } else if (mNoteText) {
        mNoteText->setVisible(false);
    }
    if (mHelpIcon) {
        const Extent e = extentOf(*mHelpIcon);
        mHelpIcon->setX(mText->x() + mText->width() + HELP_GAP - TextField::PADDING - e.dx);
        mHelpIcon->setY(mText->y() + (mText->height() - e.h) / 2 - e.dy);
    }
}

}  // namespace talvane
