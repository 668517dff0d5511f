// Overlay: a full-stage backdrop that swallows touches, with the popup's content above it.
#include "platform/controls/Overlay.hpp"

#include "platform/controls/Theme.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

Overlay::Overlay(bool dimmed)
    : mBackdrop(std::make_shared<Quad>(1.0f, 1.0f, Theme::BACKDROP)), mContent(std::make_shared<Sprite>()) {
    // A clear backdrop still hit-tests: alpha only changes what is drawn.
    mBackdrop->setAlpha(dimmed ? Theme::BACKDROP_ALPHA : 0.0f);
    // Below the content, so only touches that miss the popup reach it.
    addChild(mBackdrop);
    addChild(mContent);
    mBackdrop->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        e.stopPropagation();
        if (te.getTouch(mBackdrop.get(), TouchPhase::Began) && mOnBackdrop) {
            // The callback may close the overlay and drop its last other reference; this one holds
            // it until the call returns.
            auto keep = std::static_pointer_cast<Overlay>(shared_from_this());
            mOnBackdrop();
        }
    });
    mContent->addEventListener(TouchEvent::TOUCH, [](Event& e) { e.stopPropagation(); });
}

Overlay::~Overlay() {
    if (mStage && mResizeListener) mStage->removeEventListener(Event::RESIZE, mResizeListener);
}

void Overlay::open(Stage& stage) {
    if (mStage == &stage && parent() == &stage) {
        // Already open here: it is only raised to the top, with no second resize listener.
        stage.setChildIndex(this, stage.numChildren() - 1);
        return;
    }
    close();
    mStage = &stage;
    mResizeListener = stage.addEventListener(Event::RESIZE, [this](Event&) { fitStage(); });
    // Sized before it joins the stage, so stageResized() first runs while isOpen() is still false.
    fitStage();
    stage.addChild(shared_from_this());
}

void Overlay::close() {
    // The listener holds a raw `this`, so it goes before the stage pointer is forgotten.
    if (mStage && mResizeListener) mStage->removeEventListener(Event::RESIZE, mResizeListener);
    mResizeListener = 0;
    mStage = nullptr;
    if (parent()) {
        // The parent may hold the last reference, so the overlay is kept until this function is
        // done with it.
        auto keep = shared_from_this();
        removeFromParent();
    }
}

bool Overlay::isOpen() const {
    return mStage != nullptr && parent() != nullptr;
}

void Overlay::fitStage() {
    if (!mStage) return;
    mBackdrop->setRectSize(mStage->stageWidth(), mStage->stageHeight());
    stageResized(mStage->stageWidth(), mStage->stageHeight());
}

}  // namespace talvane
