// SpriteButtonCustom: press, drag-away and tap handling for containers.
#include "common/ui/SpriteButtonCustom.hpp"

#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

// Tracks one press at a time and reports it as events. onTouch() moves between two states held in
// mIsDown: a press stores the current scale in mOutsideScaleX and mOutsideScaleY and applies the
// pressed factor, and release() writes the stored scale back. The scale setters update the stored
// values too, so a change made during a press is kept after it. The pressed scale goes through the
// DisplayObject setters, because this class's own would record it as the outside scale.
SpriteButtonCustom::SpriteButtonCustom() {
    DisplayObject::setUseHandCursor(true);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
    // The mouse over a text button brightens it a little (desktop); scenes themselves never get it.
    addEventListener(Stage::ROLL_OVER,
                     [this](Event&) { setFilter(Filter::makeBrightness(HOVER_BRIGHTNESS)); });
    addEventListener(Stage::ROLL_OUT, [this](Event&) { clearFilters(); });
}

void SpriteButtonCustom::setScaleWhenDown(float v) {
    mScaleWhenDown = v;
    // Works from the outside scale rather than the current one, so repeated calls during a press
    // do not compound: outside 0.5 with v 1.2 gives 0.6 each time.
    if (mIsDown) {
        DisplayObject::setScaleX(mOutsideScaleX * mScaleWhenDown);
        DisplayObject::setScaleY(mOutsideScaleY * mScaleWhenDown);
    }
}

void SpriteButtonCustom::setScaleX(float v) {
    mOutsideScaleX = v;
    DisplayObject::setScaleX(mIsDown ? v * mScaleWhenDown : v);
}

void SpriteButtonCustom::setScaleY(float v) {
    mOutsideScaleY = v;
    DisplayObject::setScaleY(mIsDown ? v * mScaleWhenDown : v);
}

void SpriteButtonCustom::setScale(float v) {
    setScaleX(v);
    setScaleY(v);
}

bool SpriteButtonCustom::isEffectivelyTouchable(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->touchable()) return false;
    return true;
}

// Sends no event; each caller dispatches what its case needs.
void SpriteButtonCustom::release() {
    mIsDown = false;
    DisplayObject::setScaleX(mOutsideScaleX);
    DisplayObject::setScaleY(mOutsideScaleY);
}

void SpriteButtonCustom::onTouch(TouchEvent& event) {
    if (!isEffectivelyTouchable(*this)) return;
    const Touch* touch = event.getTouch(this);
    if (!touch) return;
    bool applied = false;
    if (touch->phase == TouchPhase::Began && !mIsDown) {
        applied = true;
        mOutsideScaleX = scaleX();
        mOutsideScaleY = scaleY();
        mIsDown = true;
        DisplayObject::setScaleX(mOutsideScaleX * mScaleWhenDown);
        DisplayObject::setScaleY(mOutsideScaleY * mScaleWhenDown);
        dispatchEventWith(MOUSE_DOWN);
    } else if (touch->phase == TouchPhase::Moved && mIsDown) {
        applied = true;
        // With bounds from 100 to 200 across, the press holds from x 50 to 250 inclusive. Once let
        // go, mIsDown is false, so the later Ended phase of that touch makes no click.
        const Rectangle b = getBounds(nullptr);
        const float d = DRAG_AWAY_DISTANCE;
        if (touch->globalX < b.left() - d || touch->globalX > b.right() + d || touch->globalY < b.top() - d ||
            touch->globalY > b.bottom() + d) {
            release();
            dispatchEventWith(MOUSE_OUT);
        }
    } else if (touch->phase == TouchPhase::Ended && mIsDown) {
        applied = true;
        // Released before the events go out, so their listeners find isDown() false and the
        // outside scale restored.
        release();
        dispatchEventWith(MOUSE_OUT);
        dispatchEventWith(CLICK);
        dispatchEventWith(TRIGGERED, true);
    }
    // A phase that changed nothing, such as Moved without a press, still reaches the other
    // listeners.
    if (applied && mIsStopPropagation) event.stopImmediatePropagation();
}

}  // namespace talvane
