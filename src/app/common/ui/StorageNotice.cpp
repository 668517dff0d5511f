// StorageNotice: the texts for each storage status, and the note's look.
#include "common/ui/StorageNotice.hpp"

#include <algorithm>

#include "Config.hpp"
#include "common/Common.hpp"
#include "common/gettext/GetText.hpp"
#include "platform/display/TouchEvent.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "storage/StorageStatus.hpp"

namespace talvane {

// Shows a text derived from StorageStatus on a dark rounded box. The constructor builds both
// parts, registers refresh() as a status listener, then calls it once so that a status set earlier
// shows immediately. refresh() fits the box to a changed text and decides visibility, comparing
// the text with sDismissed, which dismiss() fills. The listener holds a plain this, so the
// destructor has to remove it.
StorageNotice::StorageNotice() {
    mBg = std::make_shared<Quad>(1.0f, 1.0f, 0x201008);
    mBg->setCornerRadius(4.0f);
    mBg->setAlpha(0.82f);
    addChild(mBg);
    mText = std::make_shared<TextField>(0.0f, 0.0f, "", Config::FONT_UI, FONT_SIZE, 0xFFE08A);
    mText->setAutoSize(TextAutoSize::BothDirections);
    mText->setHAlign(HAlign::Center);
    mText->setY(PADDING);
    mText->setTouchable(false);
    addChild(mText);
    // Only the end of a touch puts the note away, but every phase stops here, so the container
    // holding the note does not take the same touch as its own press.
    addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        auto& touch = static_cast<TouchEvent&>(e);
        if (touch.getTouch(this, TouchPhase::Ended)) dismiss();
        e.stopPropagation();
    });
    mListener = StorageStatus::addListener([this] { refresh(); });
    refresh();
}

StorageNotice::~StorageNotice() {
    StorageStatus::removeListener(mListener);
}

std::shared_ptr<StorageNotice> StorageNotice::addTo(DisplayObjectContainer& container, float y) {
    auto notice = std::make_shared<StorageNotice>();
    // The x is the middle of the note: refresh() places the box and the text half their width to
    // its left.
    notice->setX(Common::LOGICAL_WIDTH / 2);
    notice->setY(y);
    container.addChild(notice);
    return notice;
}

std::string StorageNotice::currentText() {
    std::string text;
    switch (StorageStatus::saving()) {
        case StorageStatus::Saving::OK:
            break;
        case StorageStatus::Saving::BUSY:
            text = _("データが使用中のため、保存を一時停止中");
            break;
        case StorageStatus::Saving::READ_ONLY:
        case StorageStatus::Saving::NOT_PERMITTED:
        case StorageStatus::Saving::WRITE_FAILED:
        case StorageStatus::Saving::UNUSABLE:
            text = _("進行状況を保存できません");
            break;
    }
    if (StorageStatus::keptAsideFrom(TalvaneGameEngine::SAVE_STORE)) {
        if (!text.empty()) text += "\n";
        text += _("中断したゲームを続けられないため、別に保管しました");
    }
    if (StorageStatus::keptAside().size() >
        (StorageStatus::keptAsideFrom(TalvaneGameEngine::SAVE_STORE) ? 1u : 0u)) {
        if (!text.empty()) text += "\n";
        text += _("読めなかった記録は別に保管しました");
    }
    return text;
}

void StorageNotice::refresh() {
    const std::string text = currentText();
    if (text != mText->text()) {
        // Sized to the text, centred on the same middle line.
        mText->setText(text);
        // A text 100 wide gets a box of 116 starting at -58, with the text at -50. A text 300 wide
        // would need 316 and is held at 310.
        const float width = std::min(MAX_WIDTH, mText->width() + 4 * PADDING);
        mBg->setRectSize(width, mText->height() + 2 * PADDING);
        mBg->setX(-width / 2);
        mText->setX(-mText->width() / 2);
    }
    // Set on each call, even when the text is the same, because sDismissed is shared and may have
    // changed through another note.
    setVisible(!text.empty() && text != sDismissed);
}

void StorageNotice::dismiss() {
    sDismissed = mText->text();
    setVisible(false);
}

}  // namespace talvane
