// PickerListPopup: the card of items, its highlight, scrolling of long lists, choosing and dismissing.
#include "platform/controls/PickerListPopup.hpp"

#include <algorithm>
#include <cmath>

#include "platform/controls/FocusRing.hpp"
#include "platform/controls/KeyFocus.hpp"
#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextEngine.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
constexpr float SIDE_MARGIN = 24.0f;
constexpr float ITEM_INSET = 16.0f;
constexpr float MIN_CARD_WIDTH = 200.0f;
constexpr float MAX_HEIGHT_RATIO = 0.7f;
constexpr float DRAG_THRESHOLD = 8.0f;
}  // namespace

PickerListPopup::PickerListPopup(const Theme& theme, const std::vector<std::string>& items, int selected,
                                 std::function<void(int)> onChoose)
    : Overlay(true), mTheme(theme), mItems(items), mSelected(selected), mOnChoose(std::move(onChoose)) {
    setOnBackdropTouch([this] { dismiss(); });
    mCard = std::make_shared<Sprite>();
    mScroller = std::make_shared<Sprite>();
    content().addChild(mCard);
}

PickerListPopup::~PickerListPopup() = default;

std::shared_ptr<Sprite> PickerListPopup::itemView(int index) const {
    if (index < 0 || index >= numItems()) return nullptr;
    return mItemViews[static_cast<std::size_t>(index)];
}

void PickerListPopup::show(Stage& stage) {
    const float sw = stage.stageWidth(), sh = stage.stageHeight();
    float widest = 0.0f;
    if (TextEngine* engine = TextEngine::current()) {
        for (const std::string& item : mItems)
            widest = std::max(widest, engine->measure(item, Theme::FONT, false, Theme::ROW_LABEL_SIZE).width);
    }
    const auto check = mTheme.texture(Theme::PICKER_CHECK);
    const float checkW = check ? check->width() : 14.0f;
    const float cardW =
        std::min(sw - 2 * SIDE_MARGIN, std::max(MIN_CARD_WIDTH, 2 * ITEM_INSET + widest + 12.0f + checkW));
    const float itemH = Theme::PICKER_ITEM_HEIGHT;
    mContentHeight = itemH * static_cast<float>(mItems.size());
    mVisibleHeight = std::min(mContentHeight, std::floor(sh * MAX_HEIGHT_RATIO / itemH) * itemH);

    auto plate =
        std::make_shared<Scale9Image>(mTheme.texture(Theme::PICKER_LIST), mTheme.grid(Theme::PICKER_LIST));
    plate->setRectSize(cardW, mVisibleHeight);
    mCard->addChild(plate);
    mScroller->setClipRect(Rectangle{0, 0, cardW, mVisibleHeight});
    mCard->addChild(mScroller);
    auto list = std::make_shared<Sprite>();
    mScroller->addChild(list);
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        auto item = std::make_shared<Sprite>();
        item->setY(itemH * static_cast<float>(i));
        item->setUseHandCursor(true);
        auto highlight =
            std::make_shared<Scale9Image>(mTheme.texture(Theme::ALERT_BUTTON_DOWN), Scale9Grid{});
        highlight->setRectSize(cardW, itemH);
        highlight->setName("highlight");
        highlight->setAlpha(0.0f);  // hit-tested, not drawn, until pressed
        item->addChild(highlight);
        const bool chosen = static_cast<int>(i) == mSelected;
        auto text =
            std::make_shared<TextField>(cardW - 2 * ITEM_INSET - checkW - 8.0f, itemH, mItems[i], Theme::FONT,
                                        Theme::ROW_LABEL_SIZE, chosen ? Theme::ACCENT : Theme::TEXT, chosen);
        text->setHAlign(HAlign::Left);
        text->setAutoScale(true);
        text->setX(ITEM_INSET - TextField::PADDING);
        text->setTouchable(false);
        item->addChild(text);
        if (chosen && check) {
            auto mark = std::make_shared<Image>(check);
            mark->setX(cardW - ITEM_INSET - mark->width());
            mark->setY((itemH - mark->height()) / 2);
            mark->setTouchable(false);
            item->addChild(mark);
        }
        if (i + 1 < mItems.size()) {
            auto line = std::make_shared<Image>(mTheme.texture(Theme::ROW_SEPARATOR));
            line->setX(ITEM_INSET);
            line->setY(itemH - (line->texture() ? line->height() : 0.0f));
            line->setWidth(cardW - ITEM_INSET);
            line->setTouchable(false);
            item->addChild(line);
        }
        const int index = static_cast<int>(i);
        item->addEventListener(TouchEvent::TOUCH,
                               [this, index](Event& e) { onItemTouch(index, static_cast<TouchEvent&>(e)); });
        list->addChild(item);
        mItemViews.push_back(item);
    }
    // Keep the chosen item in view.
    if (mContentHeight > mVisibleHeight && mSelected >= 0) {
        const float want = itemH * static_cast<float>(mSelected) - (mVisibleHeight - itemH) / 2;
        list->setY(-std::clamp(want, 0.0f, mContentHeight - mVisibleHeight));
    }
    mCard->setX(std::round((sw - cardW) / 2));
    mCard->setY(std::round((sh - mVisibleHeight) / 2));
    open(stage);
}

void PickerListPopup::onItemTouch(int index, TouchEvent& event) {
    auto item = itemView(index);
    const Touch* t = event.getTouch(item.get());
    if (!t || mFinished) return;
    auto highlight = item->getChildByName("highlight");
    auto list = mScroller->getChildAt(0);
    Stage* s = stage();
    const bool scrollable = mContentHeight > mVisibleHeight;
    if (t->phase == TouchPhase::Began) {
        highlight->setAlpha(1.0f);
        mTouchStartY = t->globalY;
        return;
    }
    bool mine = s && s->touchClaimant(t->id) == this;
    if (t->phase == TouchPhase::Moved && scrollable && list) {
        if (!mine && s && std::fabs(t->globalY - mTouchStartY) > DRAG_THRESHOLD)
            mine = s->claimTouch(t->id, this);
        if (mine)
            list->setY(std::clamp(list->y() + t->globalY - t->previousGlobalY,
                                  mVisibleHeight - mContentHeight, 0.0f));
    }
    const bool over =
        item->getBounds(nullptr).contains(t->global()) && mScroller->getBounds(nullptr).contains(t->global());
    highlight->setAlpha(!mine && over && t->phase != TouchPhase::Ended ? 1.0f : 0.0f);
    if (t->phase == TouchPhase::Ended && !mine && over) finish(index);
}

void PickerListPopup::highlight(int index) {
    if (mItemViews.empty()) return;
    if (index < 0 || index >= numItems()) index = std::clamp(mSelected, 0, numItems() - 1);
    mKeyIndex = index;
    auto list = mScroller->numChildren() > 0 ? mScroller->getChildAt(0) : nullptr;
    const float itemH = Theme::PICKER_ITEM_HEIGHT;
    const float top = itemH * static_cast<float>(index);
    if (list && mContentHeight > mVisibleHeight) {
        float y = list->y();
        if (top + y < 0) y = -top;
        if (top + itemH + y > mVisibleHeight) y = mVisibleHeight - top - itemH;
        list->setY(std::clamp(y, mVisibleHeight - mContentHeight, 0.0f));
    }
    // The ring goes round a frame just inside the card (the item itself is clipped at the card's edges).
    if (!mKeyFrame) {
        mKeyFrame = std::make_shared<Quad>(1.0f, 1.0f, 0xFFFFFF);
        mKeyFrame->setAlpha(0.0f);
        mKeyFrame->setTouchable(false);
        mKeyRing = std::make_shared<FocusRing>();
        mKeyRing->setColor(Theme::FOCUS);
    }
    const float inset = FocusRing::THICKNESS + FocusRing::GAP + 1.0f;
    const float cardW = mItemViews.front()->width();
    if (!mKeyHolder) {
        mKeyHolder = std::make_shared<Sprite>();
        mKeyHolder->setTouchable(false);
        mKeyHolder->addChild(mKeyFrame);
        mCard->addChild(mKeyHolder);
    }
    mKeyFrame->setRectSize(std::max(1.0f, cardW - 2 * inset), std::max(1.0f, itemH - 2 * inset));
    mKeyHolder->setX(inset);
    mKeyHolder->setY(top + (list ? list->y() : 0.0f) + inset);
    mKeyRing->attachTo(mKeyHolder);
}

bool PickerListPopup::onKey(int code) {
    if (mFinished || mItemViews.empty()) return false;
    if (KeyFocus::isNextKey(code) || KeyFocus::isPreviousKey(code)) {
        const int n = numItems();
        const int step = KeyFocus::isNextKey(code) ? 1 : -1;
        highlight(mKeyIndex < 0 ? std::clamp(mSelected, 0, n - 1) : ((mKeyIndex + step) % n + n) % n);
        return true;
    }
    if (!KeyFocus::isPressKey(code)) return false;
    if (mKeyIndex < 0) {
        highlight(mSelected);
        return true;
    }
    finish(mKeyIndex);
    return true;
}

void PickerListPopup::dismiss() {
    finish(-1);
}

void PickerListPopup::finish(int index) {
    if (mFinished) return;
    mFinished = true;
    auto keep = shared_from_this();
    close();
    if (auto fn = std::move(mOnChoose)) fn(index);
}

}  // namespace talvane
