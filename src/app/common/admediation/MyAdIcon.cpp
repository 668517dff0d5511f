// MyAdIcon: the rotation, the button and its badge.
#include "common/admediation/MyAdIcon.hpp"

#include "common/Common.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

namespace {
std::size_t& rotation() {
    static std::size_t index = 0;
    return index;
}
}  // namespace

std::size_t MyAdIcon::rotationIndex() {
    return rotation();
}

void MyAdIcon::resetRotation() {
    rotation() = 0;
}

MyAdIcon::MyAdIcon(const std::optional<std::string>& adName, const Rectangle& bounds,
                   std::shared_ptr<DisplayObjectContainer> parent)
    : mConfig(Common::myAdConfig), mBounds(bounds), mParent(parent) {
    if (!mConfig) return;
    mAd = adName ? mConfig->getAd(*adName) : mConfig->nextAd(rotation());
}

void MyAdIcon::show() {
    if (mIcon) {
        mIcon->setVisible(true);
        return;
    }
    auto parent = mParent.lock();
    if (!mAd || !parent || !mConfig->loadIcon(*mAd)) return;
    auto button = ButtonCustom::create(mAd->icon_texture);
    if (!button) return;
    button->setScaleWhenDown(1.0f);
    button->setIsDownDark(true);
    button->setName("myAdIcon_" + mAd->name);
    // Anchored at its centre, so a later layout that moves the scene's items keeps it on its slot.
    const float w = mAd->icon_texture->width(), h = mAd->icon_texture->height();
    button->setPivotX(w / 2.0f);
    button->setPivotY(h / 2.0f);
    button->setScaleX(mBounds.width / w);
    button->setScaleY(mBounds.height / h);
    button->setX(mBounds.x + mBounds.width / 2.0f);
    button->setY(mBounds.y + mBounds.height / 2.0f);

    // The badge keeps its size under the button's scale. Its plate is the text's size and a little more;
    // the text is lifted so its capitals sit in the middle of the plate.
    auto label = std::make_shared<TextField>(0.0f, 0.0f, BADGE_TEXT, Common::FONT_BOLD, BADGE_FONT_SIZE,
                                             0xFFFFFF, true);
    label->setAutoSize(TextAutoSize::BothDirections);
    const Rectangle ink = label->textBounds();
    auto plate = std::make_shared<Quad>(ink.width + BADGE_EXTRA_WIDTH,
                                        ink.height + BADGE_EXTRA_HEIGHT - BADGE_TEXT_LIFT, 0x000000);
    plate->setAlpha(BADGE_ALPHA);
    plate->setCornerRadius(BADGE_CORNER);
    label->setX(BADGE_EXTRA_WIDTH / 2.0f - ink.x);
    label->setY((BADGE_EXTRA_HEIGHT - BADGE_TEXT_LIFT) / 2.0f - ink.y);
    mBadge = std::make_shared<Sprite>();
    mBadge->addChild(plate);
    mBadge->addChild(label);
    mBadge->setScaleX(1.0f / button->scaleX());
    mBadge->setScaleY(1.0f / button->scaleY());
    mBadge->setTouchable(false);
    button->addChild(mBadge);

    button->addEventListener(ButtonCustom::CLICK, [ad = mAd](Event&) { MyAdConfig::openAd(*ad); });
    mIcon = button;
    parent->addChild(button);
}

}  // namespace talvane
