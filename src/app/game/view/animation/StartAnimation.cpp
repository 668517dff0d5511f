// StartAnimation: the start label's fade in, hold and fade out on the shared animation timeline.
#include "game/view/animation/StartAnimation.hpp"

#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "platform/display/TextField.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

// Flashes a single reused label over the game layer. The constructor gives it its text and centred
// pivot; execute() then places it and queues attaching, sound, fade in, hold, fade out and
// detaching on the shared timeline, which is reinitialised before the new root is appended and
// started last. reset() and the destructor detach the label too, in case the queued removal has
// not run.
StartAnimation::StartAnimation(AnimationManager* manager) : AnimationBase(manager) {
    mTextField = Common::createTextField(FONT_SIZE, COLOR);
    mTextField->setText(_("スタート"));
    Common::setPivot(mTextField, 0.5f, 0.5f);
}

StartAnimation::~StartAnimation() {
    mTextField->removeFromParent();
}

void StartAnimation::reset() {
    mTextField->removeFromParent();
}

void StartAnimation::execute() {
    AnimationHost* scene = host();
    auto layer = scene ? scene->getGameLayer() : nullptr;
    if (!layer) {
        end();
        return;
    }
    const Rectangle area = scene->getGameArea();
    mTextField->setX(area.width * 0.5f);
    mTextField->setY(area.height * POS_Y_RATIO + POS_OFFSET_Y);
    const std::string told = scene->turnLogLine(TurnLog::Kind::Start);
    mTextField->setAccessible("status", told.empty() ? mTextField->text() : told);

    getAnimationTimeline()->reInit();
    auto root = createTimelineRoot("StartAnimation");
    std::weak_ptr<GameLayer> weakLayer = layer;
    std::weak_ptr<TextField> weakLabel = mTextField;
    root->appendCall([weakLayer, weakLabel] {
        auto l = weakLayer.lock();
        auto t = weakLabel.lock();
        if (!l || !t) return;
        t->setAlpha(0.0f);
        t->removeFromParent();
        l->addChild(t);
    });
    root->appendCall([] { SoundManager::play(SOUND, SOUND_VOLUME); });
    auto fadeIn = Tween::create(0.01);
    fadeIn->to(DisplayProperty::alpha(mTextField), 1.0);
    root->append(fadeIn);
    root->appendWait(0.0, SHOW_TIME);
    auto fadeOut = Tween::create(0.01);
    fadeOut->to(DisplayProperty::alpha(mTextField), 0.0);
    root->append(fadeOut);
    root->appendCall([weakLabel] {
        if (auto t = weakLabel.lock()) t->removeFromParent();
    });
    auto timeline = getAnimationTimeline();
    timeline->append(root);
    timeline->startT();
}

}  // namespace talvane
