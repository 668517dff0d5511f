// MyAdText: the rotation, the link and its press.
#include "common/admediation/MyAdText.hpp"

#include "common/Common.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
// Separate from the index MyAdIcon keeps, so showing icons does not move the text links' turn.
std::size_t& rotation() {
    static std::size_t index = 0;
    return index;
}
constexpr float LOGICAL_WIDTH = 320.0f;
}  // namespace

std::size_t MyAdText::rotationIndex() {
    return rotation();
}

void MyAdText::resetRotation() {
    rotation() = 0;
}

MyAdText::MyAdText(const std::optional<std::string>& adName, float fontSize, uint32_t fontColor,
                   Point position, std::shared_ptr<DisplayObjectContainer> parent)
    : mPosition(position), mFontSize(fontSize), mFontColor(fontColor), mParent(parent) {
    if (!Common::myAdConfig) return;
    // The turn is taken at construction, even if show is never called; a named entry leaves the
    // rotation alone. An unknown name or an empty list gives null, and show then does nothing.
    mAd = adName ? Common::myAdConfig->getAd(*adName) : Common::myAdConfig->nextAd(rotation());
}

MyAdText::~MyAdText() {
    // The touch listener captures this, so it must be off the link before the object goes.
    dispose();
}

void MyAdText::show() {
    if (mLink || mDisposed || !mAd) return;
    auto parent = mParent.lock();
    if (!parent) return;

    // The mark: "AD" on a dark plate, as on the icons.
    auto mark =
        std::make_shared<TextField>(0.0f, 0.0f, "AD", Common::FONT_BOLD, BADGE_FONT_SIZE, 0xFFFFFF, true);
    mark->setAutoSize(TextAutoSize::BothDirections);
    mText = Common::createTextField(mFontSize, mFontColor);
    mText->setText(mAd->text);
    // The plate is 6 lower than the text but never lower than the mark. With a mark 13 high, a
    // text of 24 gives a plate of 18 at y 3, while a text of 16 would give 10 and so gets 13.
    const float plateH = mText->height() - 6.0f;
    auto plate = std::make_shared<Quad>(mark->width() + 2.0f,
                                        plateH > mark->height() ? plateH : mark->height(), 0x000000);
    plate->setAlpha(0.7f);
    plate->setCornerRadius(3.0f);
    plate->setY((mText->height() - plate->height()) / 2.0f);
    mark->setX(1.0f);
    mark->setY(plate->y() + (plate->height() - mark->height()) / 2.0f);
    mText->setX(plate->width() + BADGE_GAP);

    // A text too long for the line is drawn smaller rather than cut at the screen's edge.
    const float room = LOGICAL_WIDTH - mPosition.x - RIGHT_MARGIN - mText->x();
    // With room 200 and a text 250 wide, the scale becomes 0.8. Without positive room the text
    // keeps its size, as the scale would be zero or negative.
    if (mText->width() > room && room > 0.0f) {
        const float k = room / mText->width();
        mText->setScale(k);
        // Placed after scaling, so the reduced height is what gets centred on the plate.
        mText->setY((plate->height() - mText->height()) / 2.0f + plate->y());
    }

    mLink = std::make_shared<Sprite>();
    mLink->setName("myAdText");
    mLink->addChild(plate);
    mLink->addChild(mark);
    mLink->addChild(mText);
    mLink->setX(mPosition.x);
    mLink->setY(mPosition.y);
    mLink->setUseHandCursor(true);
    mTouchListener = mLink->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
    parent->addChild(mLink);
}

void MyAdText::dispose() {
    // Final: show refuses to build a link from now on. A second call stops at the null link below.
    mDisposed = true;
    mIsDown = false;
    if (!mLink) return;
    mLink->removeEventListener(TouchEvent::TOUCH, mTouchListener);
    // The parent may be going away already (the scene's own destruction).
    if (auto parent = mParent.lock()) parent->removeChild(mLink.get());
    mLink.reset();
}

bool MyAdText::withinReach(Point global) const {
    // Bounds are taken with no target space, to be compared with the touch's global position. The
    // margin applies on all four sides, edges included.
    const Rectangle b = mLink->getBounds(nullptr);
    const float d = DRAG_AWAY_DISTANCE;
    return global.x >= b.left() - d && global.x <= b.right() + d && global.y >= b.top() - d &&
           global.y <= b.bottom() + d;
}

void MyAdText::onTouch(TouchEvent& event) {
    const Touch* touch = event.getTouch(mLink.get());
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        mIsDown = true;
    } else if (touch->phase == TouchPhase::Moved && mIsDown) {
        // Leaving the reach cancels the press for good: coming back does not restore it, only a
        // new Began does.
        if (!withinReach(touch->global())) mIsDown = false;
    } else if (touch->phase == TouchPhase::Ended && mIsDown) {
        mIsDown = false;
        // A release far away without a move in between is no tap either.
        if (!withinReach(touch->global())) return;
        // A local share keeps the entry alive through the call, even if opening it leads to this
        // object's destruction.
        const auto ad = mAd;
        MyAdConfig::openAd(*ad);
    }
}

}  // namespace talvane
