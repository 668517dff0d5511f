// KinshiAgariAnimation: the forbidden-finish texts, shown one after the other above the seat.
#include "game/view/animation/KinshiAgariAnimation.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "game/view/layout/LabelPlacer.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {

// Keeps a centred label wholly inside [0, areaWidth] (a seat near the edge would push half of it off).
float clampCentreX(float x, float width, float areaWidth) {
    const float half = width * 0.5f + KinshiAgariAnimation::EDGE_MARGIN;
    // A label too wide for the area is centred instead. This also keeps the clamp's bounds in
    // order, which std::clamp requires. For width 96 in an area of 200, half is 50, so x = 10
    // becomes 50.
    if (areaWidth < 2.0f * half) return areaWidth * 0.5f;
    return std::clamp(x, half, areaWidth - half);
}

}  // namespace

KinshiAgariAnimation::KinshiAgariAnimation(AnimationManager* manager) : AnimationBase(manager) {
    mTextField = Common::createTextField(FONT_SIZE, COLOR);
}

KinshiAgariAnimation::~KinshiAgariAnimation() {
    mTextField->removeFromParent();
}

// Detaches the label even when the sequence's own closing call has not run.
void KinshiAgariAnimation::reset() {
    mTextField->removeFromParent();
    mTextField->setText("");
}

void KinshiAgariAnimation::placeClear(TextField& label, GameLayer& layer) {
    AnimationHost* scene = host();
    if (!scene) return;
    PlayerViewManager* seats = scene->getPlayerViewManager();
    // Off the seats' name labels and the rank labels on display.
    std::vector<Rectangle> taken = seats->labelBoxes();
    for (const auto& rank : mAnimationManager->mAgariAnimation->getRankTextFields())
        if (rank && rank->parent() == &layer && !rank->text().empty())
            taken.push_back(rank->getBounds(&layer));
    const Point d = LabelPlacer::clearOf(label.getBounds(&layer), taken, seats->tableArea());
    label.setX(label.x() + d.x);
    label.setY(label.y() + d.y);
}

void KinshiAgariAnimation::execute() {
    AnimationHost* scene = host();
    auto info = gameInfo();
    auto layer = scene ? scene->getGameLayer() : nullptr;
    auto seat = scene && info ? scene->getPlayerViewManager()->getPlayerById(info->playerId) : nullptr;
    if (!info || info->playerKinshiAgaris.empty() || !layer || !seat) {
        end();
        return;
    }
    const Point p = layer->globalToLocal(seat->localToGlobal({OFFSET_X, OFFSET_Y}));
    const float areaWidth = scene->getGameArea().width;
    mTextField->setY(p.y);
    mTextField->setRotation(0.0f);

    auto root = createTimelineRoot("KinshiAgariAnimation");
    std::weak_ptr<GameLayer> weakLayer = layer;
    std::weak_ptr<TextField> weakLabel = mTextField;
    bool first = true;
    for (const auto& reason : info->playerKinshiAgaris) {
        if (!first) root->appendWait(GAP_TIME);
        first = false;
        // The engine wrote the reasons through the catalogue already.
        const std::string& text = reason;
        const std::string told = scene->turnLogLine(TurnLog::Kind::Out, info->playerId);
        root->appendCall([this, weakLayer, weakLabel, text, told, x = p.x, y = p.y, areaWidth] {
            auto l = weakLayer.lock();
            auto t = weakLabel.lock();
            if (!l || !t) return;
            t->setText(text);
            t->setAccessible("status", told.empty() ? text : told);
            Common::setPivot(t, 0.5f, 0.5f);
            t->setX(clampCentreX(x, t->width(), areaWidth));
            t->setY(y);
            placeClear(*t, *l);
            t->setAlpha(0.0f);
            t->removeFromParent();
            l->addChild(t);
        });
        auto hidden = Tween::create(HIDDEN_TIME);
        hidden->to(DisplayProperty::alpha(mTextField), 0.0);
        root->append(hidden);
        auto fadeIn = Tween::create(FADE_IN_TIME);
        fadeIn->to(DisplayProperty::alpha(mTextField), 1.0);
        root->append(fadeIn);
        root->appendCall([] { SoundManager::play(SOUND, SOUND_VOLUME); });
        auto hold = Tween::create(HOLD_TIME);
        hold->to(DisplayProperty::alpha(mTextField), 1.0);
        root->append(hold);
        auto fadeOut = Tween::create(FADE_OUT_TIME);
        fadeOut->to(DisplayProperty::alpha(mTextField), 0.0);
        root->append(fadeOut);
        root->appendCall([weakLabel] {
            if (auto t = weakLabel.lock()) t->removeFromParent();
        });
    }
    playRoot(root);
}

}  // namespace talvane
