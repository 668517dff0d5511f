// Stage size, redraw flag and input dispatch.
#include "platform/display/Stage.hpp"

#include <algorithm>

#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/PointerEvent.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/display/WheelEvent.hpp"

namespace talvane {

// Turns raw input in stage units into events on display objects and raises the redraw flag when
// size or colour changes. Pointer input goes through hitTestStage() to find a target; a touch then
// keeps that target in mTouches until it ends, while hover and wheel look it up afresh on each
// call. Listeners may change the tree or the touch list while they run, so targets are held
// through shared pointers and touches are looked up again by id after dispatch.
Stage::Stage(float width, float height, uint32_t color) : mWidth(width), mHeight(height), mColor(color) {}

void Stage::setStageSize(float width, float height) {
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    mNeedsRedraw = true;
    // Sent after both fields are stored, so a listener that reads stageWidth() or stageHeight()
    // gets the new size.
    dispatchEventWith(Event::RESIZE);
}

void Stage::setColor(uint32_t color) {
    if (color == mColor) return;
    mColor = color;
    mNeedsRedraw = true;
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transform(Rectangle{0, 0, mWidth, mHeight});
}

// Falls back to the stage itself, so empty canvas still has a target. The result is null only when
// the stage is hidden or not touchable, and then a new touch or a wheel turn is dropped.
DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return this;
}

DisplayObject* Stage::hitTestStage(float x, float y) {
    return hitTest(Point{x, y});
}

bool Stage::wantsHandCursor(float x, float y) {
    for (DisplayObject* o = hitTestStage(x, y); o; o = o->parent())
        if (o->useHandCursor()) return true;
    return false;
}

void Stage::handleHover(float x, float y) {
    DisplayObject* over = nullptr;
    // Climbs from the hit object to the nearest one with a hand cursor, so moving between children
    // of one button does not count as leaving it.
    for (DisplayObject* o = hitTestStage(x, y); o; o = o->parent()) {
        if (o->useHandCursor()) {
            over = o;
            break;
        }
    }
    auto before = mHovered.lock();
    if (before.get() != over) {
        if (before) before->dispatchEventWith(ROLL_OUT);
        mHovered.reset();
        // The stage is not remembered as hovered and gets no ROLL_OVER, even if it asks for the
        // hand cursor.
        if (over && over != this) {
            mHovered = over->weak_from_this();
            over->dispatchEventWith(ROLL_OVER);
        }
    }
    // Sent on each call, whether or not the hovered object changed.
    PointerEvent hover(POINTER_HOVER, Point{x, y});
    dispatchEvent(hover);
}

void Stage::handleTouch(int id, TouchPhase phase, float x, float y) {
    auto it =
        std::find_if(mTouches.begin(), mTouches.end(), [&](const ActiveTouch& t) { return t.id == id; });
    if (phase == TouchPhase::Began) {
        // A leftover touch with the same id is dropped along with its claim, so the new one starts
        // unclaimed.
        if (it != mTouches.end()) mTouches.erase(it);
        DisplayObject* target = hitTestStage(x, y);
        if (!target) return;
        ActiveTouch t{id, target, {}, x, y, nullptr, {}, false};
        // For the stage the weak pointer stays empty, and later checks compare the target with
        // `this` instead of locking it.
        if (target != this) t.alive = target->weak_from_this();
        mTouches.push_back(t);
        it = mTouches.end() - 1;
    } else if (it == mTouches.end() || it->ended) {
        return;
    }
    DisplayObject* target = it->target;
    std::shared_ptr<DisplayObject> keep;
    if (target != this) {
        // Holds the target alive until its listeners have run. If it is already destroyed, the
        // touch is forgotten without an event.
        keep = it->alive.lock();
        if (!keep) {
            mTouches.erase(it);
            return;
        }
    }
    // The second pair of coordinates is the position from the previous call. A touch that begins
    // at (10, 20) and moves to (15, 20) reports (10, 20) both times as that pair. It must be read
    // before the entry is updated below.
    Touch touch{
        id,    phase, x, y, phase == TouchPhase::Began ? x : it->x, phase == TouchPhase::Began ? y : it->y,
        target};
    it->x = x;
    it->y = y;
    // An ending touch stays listed while its event runs, so its claim is still known to the listeners.
    if (phase == TouchPhase::Ended) it->ended = true;
    TouchEvent event({touch});
    std::vector<const DisplayObject*> path;
    for (const DisplayObject* o = target; o; o = o->parent())
        path.push_back(o);
    event.setPath(std::move(path));
    target->dispatchEvent(event);
    // `it` may be invalid by now, because a listener can cancel touches or feed new ones.
    // Searching again by id and `ended` also spares a new touch that reused the id during the
    // dispatch.
    if (phase == TouchPhase::Ended)
        std::erase_if(mTouches, [&](const ActiveTouch& t) { return t.id == id && t.ended; });
}

// Claiming again with the same owner succeeds. A null owner or an unknown id fails.
bool Stage::claimTouch(int id, DisplayObject* owner) {
    auto it =
        std::find_if(mTouches.begin(), mTouches.end(), [&](const ActiveTouch& t) { return t.id == id; });
    if (it == mTouches.end() || !owner) return false;
    if (it->claimant == owner) return true;
    // touchClaimant() answers null for a holder that has been destroyed, so its claim can be taken
    // over.
    if (touchClaimant(id)) return false;
    it->claimant = owner;
    it->claimantAlive = owner == this ? std::weak_ptr<DisplayObject>{} : owner->weak_from_this();
    return true;
}

DisplayObject* Stage::touchClaimant(int id) const {
    auto it =
        std::find_if(mTouches.begin(), mTouches.end(), [&](const ActiveTouch& t) { return t.id == id; });
    if (it == mTouches.end() || !it->claimant) return nullptr;
    if (it->claimant != this && it->claimantAlive.expired()) return nullptr;
    return it->claimant;
}

void Stage::handleWheel(float x, float y, float dx, float dy) {
    DisplayObject* target = hitTestStage(x, y);
    if (!target) return;
    // Keeps the target alive while its listeners run, in case one of them removes it from the
    // tree.
    std::shared_ptr<DisplayObject> keep = target == this ? nullptr : target->weak_from_this().lock();
    WheelEvent event(x, y, dx, dy);
    target->dispatchEvent(event);
}

// Collects the listeners first and dispatches afterwards, so changes a listener makes to the tree
// do not disturb the walk. An object removed by an earlier listener still gets the event, since
// `keep` holds it.
bool Stage::dispatchKey(const char* type, int keyCode) {
    std::vector<DisplayObject*> listeners;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> stack{this};
    while (!stack.empty()) {
        DisplayObject* o = stack.back();
        stack.pop_back();
        if (o->hasEventListener(type)) {
            listeners.push_back(o);
            if (auto sp = o->weak_from_this().lock()) keep.push_back(std::move(sp));
        }
        // Children are pushed in reverse so that the first one is popped first. A stage with
        // children A and B, where A contains C, is visited as stage, A, C, B.
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
            for (auto ci = c->children().rbegin(); ci != c->children().rend(); ++ci)
                stack.push_back(ci->get());
    }
    KeyboardEvent event(type, keyCode);
    for (DisplayObject* o : listeners) {
        setTarget(event, o);
        o->dispatchEvent(event);
        // Stopping propagation here ends the broadcast for the remaining listeners.
        if (event.stopsPropagation()) break;
    }
    return event.isDefaultPrevented();
}

}  // namespace talvane
