// Child management, bounds, hit testing and drawing of containers.
#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>

#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : mChildren)
        c->mParent = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) return nullptr;
    for (const DisplayObject* o = this; o; o = o->parent())
        if (o == child.get()) return nullptr;
    if (child->mParent == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->mParent) child->mParent->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    mChildren.insert(mChildren.begin() + index, child);
    child->mParent = this;
    if (child->visible()) markChanged();
    child->dispatchEventWith(Event::ADDED);
    if (stage()) broadcast(*child, Event::ADDED_TO_STAGE);
    return child;
}

void DisplayObjectContainer::unlink(std::size_t index) {
    std::shared_ptr<DisplayObject> child = mChildren[index];
    const bool onStage = stage() != nullptr;
    child->dispatchEventWith(Event::REMOVED);
    if (onStage) broadcast(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved the child already.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    mChildren.erase(it);
    child->mParent = nullptr;
    if (child->visible()) markChanged();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = mChildren[static_cast<std::size_t>(index)];
    unlink(static_cast<std::size_t>(index));
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!mChildren.empty()) {
        const std::size_t before = mChildren.size();
        unlink(before - 1);
        if (mChildren.size() == before) break;  // a listener put it back; stop rather than loop forever
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return mChildren[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : mChildren)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return false;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == from) return true;
    auto keep = mChildren[static_cast<std::size_t>(from)];
    mChildren.erase(mChildren.begin() + from);
    mChildren.insert(mChildren.begin() + index, std::move(keep));
    if (child->visible()) markChanged();
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::setClipRect(std::optional<Rectangle> rect) {
    if (rect == mClipRect) return;
    mClipRect = rect;
    markChanged();
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (mClipRect) {
        const Rectangle clip = getTransformationMatrix(targetSpace).transform(*mClipRect);
        if (mChildren.empty()) return {clip.x, clip.y, 0, 0};
        Rectangle r = mChildren.front()->getBounds(targetSpace);
        for (std::size_t i = 1; i < mChildren.size(); ++i)
            r = r.united(mChildren[i]->getBounds(targetSpace));
        return r.intersection(clip);
    }
    if (mChildren.empty()) {
        const Point p = getTransformationMatrix(targetSpace).transform(Point{0, 0});
        return {p.x, p.y, 0, 0};
    }
    Rectangle r = mChildren.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < mChildren.size(); ++i)
        r = r.united(mChildren[i]->getBounds(targetSpace));
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (mClipRect && !mClipRect->contains(local)) return nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        DisplayObject& c = **it;
        if (!c.visible() || !c.touchable()) continue;
        if (DisplayObject* hit = c.hitTest(c.transformationMatrix().inverted().transform(local))) return hit;
    }
    return nullptr;
}

namespace {
uint64_t gLastLayerId = 0;
}  // namespace

void DisplayObjectContainer::setCacheAsLayer(bool on) {
    if (on == cachesAsLayer()) return;
    mLayerId = on ? ++gLastLayerId : 0;
    markChanged();
}

void DisplayObjectContainer::render(Renderer& renderer, const Matrix& m, const RenderState& state) {
    if (mLayerId != 0 && renderer.drawLayer(*this, m, state)) return;
    renderContent(renderer, m, state);
}

void DisplayObjectContainer::renderContent(Renderer& renderer, const Matrix& m, const RenderState& state) {
    if (mClipRect) {
        const Rectangle clip = m.transform(*mClipRect);
        if (clip.isEmpty()) return;
        renderer.pushClip(clip);
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->renderInParent(renderer, m, state);
    if (mClipRect) renderer.popClip();
}

void DisplayObjectContainer::renderHalo(Renderer& renderer, const Matrix& m, const Filter& filter,
                                        const RenderState& state) {
    for (const auto& c : mChildren) {
        if (!c->visible() || c->alpha() <= 0.0f) continue;
        RenderState s = state;
        s.alpha *= c->alpha();
        c->renderHalo(renderer, m * c->transformationMatrix(), filter, s);
    }
}

void DisplayObjectContainer::broadcast(DisplayObject& subtree, const char* type) {
    std::vector<DisplayObject*> listeners;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> stack{&subtree};
    while (!stack.empty()) {
        DisplayObject* o = stack.back();
        stack.pop_back();
        if (o->hasEventListener(type)) {
            listeners.push_back(o);
            if (auto sp = o->weak_from_this().lock()) keep.push_back(std::move(sp));
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
            for (auto it = c->mChildren.rbegin(); it != c->mChildren.rend(); ++it)
                stack.push_back(it->get());
    }
    for (DisplayObject* o : listeners)
        o->dispatchEventWith(type);
}

}  // namespace talvane
