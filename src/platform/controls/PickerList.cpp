// PickerList: the closed field, and opening and answering its popup list.
#include "platform/controls/PickerList.hpp"

#include <algorithm>

#include "platform/controls/PickerListPopup.hpp"
#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextEngine.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
constexpr float TEXT_INSET = 10.0f;
constexpr float CHEVRON_INSET = 8.0f;
constexpr float CHEVRON_GAP = 6.0f;
constexpr float MIN_WIDTH = 80.0f;
}  // namespace

// Both skins stay children for the picker's whole life; onTouch() only swaps which of them is
// visible.
PickerList::PickerList(const Theme& theme) : Control(theme, AccessibleRole::Picker) {
    setUseHandCursor(true);
    mSkin =
        std::make_shared<Scale9Image>(theme.texture(Theme::PICKER_BUTTON), theme.grid(Theme::PICKER_BUTTON));
    mSkinDown = std::make_shared<Scale9Image>(theme.texture(Theme::PICKER_BUTTON_DOWN),
                                              theme.grid(Theme::PICKER_BUTTON_DOWN));
    mSkinDown->setVisible(false);
    mText = std::make_shared<TextField>(0.0f, 0.0f, "", Theme::FONT, Theme::CONTROL_TEXT_SIZE, Theme::TEXT);
    mText->setAutoSize(TextAutoSize::BothDirections);
    mText->setTouchable(false);
    mChevron = std::make_shared<Image>(theme.texture(Theme::PICKER_CHEVRON));
    mChevron->setTouchable(false);
    addChild(mSkin);
    addChild(mSkinDown);
    addChild(mText);
    addChild(mChevron);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { closeList(); });
}

PickerList::~PickerList() {
    if (mPopup) mPopup->close();
}

void PickerList::setItems(std::vector<std::string> items) {
    mItems = std::move(items);
    // With 3 items, a selection of 4 or -1 becomes 0, while 2 is kept even if its text is now
    // different.
    if (mSelected < 0 || mSelected >= static_cast<int>(mItems.size())) mSelected = mItems.empty() ? -1 : 0;
    // An open popup works on its own copy of the old items, so an index chosen there could mean
    // another item here.
    closeList();
    showSelection();
}

bool PickerList::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(mItems.size())) return false;
    mSelected = index;
    showSelection();
    return true;
}

std::string PickerList::selectedText() const {
    return mSelected >= 0 && mSelected < static_cast<int>(mItems.size()) ? mItems[mSelected] : std::string{};
}

// Measures every item and not just the chosen one, so the preferred width does not change with the
// selection. The insets, the gap and the fallback chevron take 10 + 6 + 8 + 8 = 32 units, so
// MIN_WIDTH decides until the widest text with its padding passes 48.
float PickerList::preferredWidth() const {
    float widest = 0.0f;
    if (TextEngine* engine = TextEngine::current()) {
        for (const std::string& item : mItems)
            widest =
                std::max(widest, engine->measure(item, Theme::FONT, false, Theme::CONTROL_TEXT_SIZE).width);
    }
    const float chevron = mChevron->texture() ? mChevron->width() : 8.0f;
    return std::max(MIN_WIDTH,
                    TEXT_INSET + widest + 2 * TextField::PADDING + CHEVRON_GAP + chevron + CHEVRON_INSET);
}

void PickerList::initialize() {}

void PickerList::showSelection() {
    mText->setText(selectedText());
    setAccessibleLabel(name());
    invalidateLayout();
}

void PickerList::layout() {
    const float w = controlWidth(), h = controlHeight();
    mSkin->setRectSize(w, h);
    mSkinDown->setRectSize(w, h);
    mChevron->setX(w - CHEVRON_INSET - mChevron->width());
    mChevron->setY((h - mChevron->height()) / 2);
    mText->setX(TEXT_INSET - TextField::PADDING);
    mText->setY((h - mText->height()) / 2);
}

bool PickerList::openList() {
    Stage* s = stage();
    if (!s || mItems.empty() || mPopup) return false;
    // The popup is owned by the picker, so its callback holds the picker weakly; a strong
    // reference would make a cycle. The lock also keeps the picker alive until choose() and the
    // listener it calls have returned.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    mPopup = std::make_shared<PickerListPopup>(theme(), mItems, mSelected, [this, weak](int index) {
        if (auto keep = weak.lock()) choose(index);
    });
    mPopup->show(*s);
    return true;
}

void PickerList::closeList() {
    if (!mPopup) return;
    // The member is emptied before close() runs, so a nested closeList() returns at once, while
    // the local pointer keeps the popup alive for the call. Closing this way bypasses the popup's
    // finish(), so no choice is reported.
    auto popup = std::move(mPopup);
    popup->close();
}

bool PickerList::isListOpen() const {
    return mPopup && mPopup->isOpen();
}

// Reached from the popup's finish(), with -1 for a dismissal. The popup is released first, before
// the early return, because openList() refuses while mPopup is set.
void PickerList::choose(int index) {
    mPopup.reset();
    if (index < 0 || index >= static_cast<int>(mItems.size()) || index == mSelected) return;
    mSelected = index;
    showSelection();
    // Called last, so a listener that reads the picker finds the new index and text.
    if (mOnChange) mOnChange(index);
}

void PickerList::onTouch(TouchEvent& event) {
    const Touch* t = event.getTouch(this);
    if (!t || !isEnabled()) return;
    // The first contact always counts as a press. Later phases count only while the touch is over
    // the picker and no other object has claimed it, so sliding off or scrolling a surrounding
    // list shows the normal skin and opens nothing.
    const bool live = t->phase == TouchPhase::Began || (!touchTakenByOther(*t) && touchIsOver(*t));
    mSkinDown->setVisible(live && t->phase != TouchPhase::Ended);
    mSkin->setVisible(!mSkinDown->visible());
    if (t->phase == TouchPhase::Ended && live) openList();
}

}  // namespace talvane
