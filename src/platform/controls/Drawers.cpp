// Drawers: follows the stage's size and fills it with its content.
#include "platform/controls/Drawers.hpp"

#include "platform/display/Stage.hpp"

namespace talvane {

// Keeps one content control as large as the stage. Joining a stage calls fitStage(), which
// subscribes to resize events and sets the size; layout() passes that size on to the content. The
// subscription ends on leaving the stage or on destruction.
Drawers::Drawers(const Theme& theme) : Control(theme, AccessibleRole::None) {
    // Runs after Control's first-stage hook (initialize() makes the content), then sizes everything.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { fitStage(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        if (mStage && mResizeListener) mStage->removeEventListener(Event::RESIZE, mResizeListener);
        mStage = nullptr;
        mResizeListener = 0;
    });
}

Drawers::~Drawers() {
    // The listener holds a raw pointer to this object, so it must not outlive it on the stage.
    if (mStage && mResizeListener) mStage->removeEventListener(Event::RESIZE, mResizeListener);
}

void Drawers::fitStage() {
    Stage* s = stage();
    if (!s) return;
    // Subscribes once per stage, as fitStage() also runs on each resize.
    if (s != mStage) {
        if (mStage && mResizeListener) mStage->removeEventListener(Event::RESIZE, mResizeListener);
        mStage = s;
        mResizeListener = s->addEventListener(Event::RESIZE, [this](Event&) { fitStage(); });
    }
    setSize(s->stageWidth(), s->stageHeight());
}

void Drawers::setContent(std::shared_ptr<Control> content) {
    // The parent check leaves content alone if it has since moved elsewhere.
    if (mContent && mContent->parent() == this) removeChild(mContent.get());
    mContent = std::move(content);
    if (mContent) addChild(mContent);
    // Sizes the new content even though the size of this object has not changed.
    invalidateLayout();
}

void Drawers::layout() {
    if (mContent) mContent->setSize(controlWidth(), controlHeight());
}

}  // namespace talvane
