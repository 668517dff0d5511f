// TunnelAnimation: the tunnel labels.
#include "game/view/animation/TunnelAnimation.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "game/view/CardString.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

TunnelAnimation::TunnelAnimation(AnimationManager* manager) : AnimationBase(manager) {
    AnimationHost* scene = host();
    auto layer = scene ? scene->getGameLayer() : nullptr;
    for (int side = 0; side < 2; ++side) {
        auto& labels = side == 0 ? mTunnelLeftTFs : mTunnelRightTFs;
        for (int suit = 0; suit < 4; ++suit) {
            auto field = Common::createTextField(FONT_SIZE, 0xFFFF00);
            field->setText(_("トンネル"));
            Common::setPivot(field.get(), 0.5f, 0.5f);
            field->setVisible(false);
            labels[suit] = field;
            if (layer) layer->addChild(field);
        }
    }
    recalcLayout();
}

void TunnelAnimation::recalcLayout() {
    AnimationHost* scene = host();
    auto layer = scene ? scene->getGameLayer() : nullptr;
    auto grid =
        scene && scene->getCardViewManager() ? scene->getCardViewManager()->getDiscardView() : nullptr;
    if (!layer || !grid) return;
    // Within the lower half of its end slot, never wider than the slot: the card's corner index above
    // the label and the neighbouring slots stay uncovered.
    const float slotWidth = DiscardView::SLOT_WIDTH * grid->scaleX();
    const float slotHeight = DiscardView::SLOT_HEIGHT * grid->scaleY();
    for (int side = 0; side < 2; ++side) {
        auto& labels = side == 0 ? mTunnelLeftTFs : mTunnelRightTFs;
        for (int suit = 0; suit < 4; ++suit) {
            const auto& field = labels[suit];
            field->setScale(1.0f);
            const Rectangle own = field->getBounds(field.get());
            if (own.width > 0 && own.height > 0)
                field->setScale(std::min(
                    {1.0f, 0.96f * slotWidth / own.width, (0.5f - LABEL_MARGIN) * slotHeight / own.height}));
            Point p =
                layer->globalToLocal(grid->getCardPosition(CardString::make(suit, side == 0 ? 1 : 13), true));
            // Towards the row's middle by what the slot has to spare.
            const float spare = 0.5f * (slotWidth - own.width * field->scaleX());
            field->setX(side == 0 ? p.x + spare : p.x - spare);
            field->setY(p.y + 0.25f * slotHeight);
        }
    }
}

TunnelAnimation::~TunnelAnimation() {
    for (auto* labels : {&mTunnelLeftTFs, &mTunnelRightTFs}) {
        for (auto& f : *labels)
            f->removeFromParent();
    }
}

void TunnelAnimation::execute() {
    end();
}

void TunnelAnimation::reset() {
    for (auto* labels : {&mTunnelLeftTFs, &mTunnelRightTFs}) {
        for (auto& f : *labels)
            f->setVisible(false);
    }
}

// Labels change while the timeline is being built: they become visible at alpha 0 at once, and a
// second call skips them. A returned timeline therefore has to be played, or its labels stay
// transparent.
std::shared_ptr<TimeLineCustom> TunnelAnimation::getUpdateTunnelTFTimeline(
    const RecvDataSubGameInfo& gameInfo) {
    auto timeline = std::make_shared<TimeLineCustom>("TunnelAnimation");
    bool added = false;
    for (int side = 0; side < 2; ++side) {
        const auto& values = side == 0 ? gameInfo.tunnelLefts : gameInfo.tunnelRights;
        auto& labels = side == 0 ? mTunnelLeftTFs : mTunnelRightTFs;
        // Stops at the shorter of the two lists, so absent values leave their labels untouched.
        for (std::size_t j = 0; j < values.size() && j < labels.size(); ++j) {
            const auto& label = labels[j];
            // With values 0, 1, 1, 0 and the label at index 1 already showing, only index 2 gets a
            // fade.
            if (values[j] <= 0 || label->visible()) continue;
            label->setVisible(true);
            label->setAlpha(0.0f);
            auto seq = std::make_shared<TimeLineCustom>("TunnelAnimation:label");
            seq->appendWait(0.01, 0.01);
            seq->appendCall([] { SoundManager::play(SOUND); });
            auto fade = Tween::create(0.1);
            fade->to(DisplayProperty::alpha(label), 1.0);
            seq->append(fade);
            // Inserted rather than appended, so several new labels fade in together instead of in
            // turn.
            timeline->insert(seq);
            added = true;
        }
    }
    // Null tells the caller there is nothing to add, which also spares it the closing wait.
    if (!added) return nullptr;
    timeline->appendWait(0.01, 0.3);
    return timeline;
}

// Call this after another child of the layer has been moved to the top. Hidden labels keep their
// index.
void TunnelAnimation::updateSetChildIndexTop() {
    for (auto* labels : {&mTunnelLeftTFs, &mTunnelRightTFs}) {
        for (auto& f : *labels) {
            auto* parent = f->parent();
            if (f->visible() && parent) parent->setChildIndex(f.get(), parent->numChildren() - 1);
        }
    }
}

}  // namespace talvane
