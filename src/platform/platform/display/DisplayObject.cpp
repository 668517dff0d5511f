// Placement, change tracking, spaces and bubbling for every display object.
#include "platform/display/DisplayObject.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

namespace {
uint64_t gLastTreeStamp = 0;
}  // namespace

// Handles what display objects share: placement, change notice, conversion between spaces, event
// bubbling and the common part of drawing. Setters compare first, then drop the cached matrix if
// placement changed and walk up the parents, so that the root hears onTreeChanged() only for
// changes that can show. Matrices are rebuilt when next asked for, and conversions and drawing
// multiply them along the parent chain. An object's cache holds its own transform alone, so moving
// a parent never has to touch its children.
DisplayObject::~DisplayObject() = default;

void DisplayObject::stampTree() {
    const uint64_t stamp = ++gLastTreeStamp;
    for (DisplayObject* o = this; o; o = o->mParent)
        o->mTreeStamp = stamp;
}

void DisplayObject::setTransformChanged() {
    mMatrixValid = false;
    markChanged();
}

#define TALVANE_TRANSFORM_SETTER(Name, member) \
    void DisplayObject::Name(float v) {        \
        if (member == v) return;               \
        member = v;                            \
        setTransformChanged();                 \
    }
TALVANE_TRANSFORM_SETTER(setX, mX)
TALVANE_TRANSFORM_SETTER(setY, mY)
TALVANE_TRANSFORM_SETTER(setPivotX, mPivotX)
TALVANE_TRANSFORM_SETTER(setPivotY, mPivotY)
TALVANE_TRANSFORM_SETTER(setScaleX, mScaleX)
TALVANE_TRANSFORM_SETTER(setScaleY, mScaleY)
#undef TALVANE_TRANSFORM_SETTER

void DisplayObject::setScale(float v) {
    setScaleX(v);
    setScaleY(v);
}

void DisplayObject::setRotation(float v) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (!std::isfinite(v)) return;
    // Folds the angle into -pi..pi: 270 degrees becomes -90. Comparing after the fold makes a full
    // extra turn count as no change. Infinite values are refused above because remainder() would
    // give NaN.
    if (v < -pi || v > pi) v = std::remainder(v, 2.0f * pi);
    if (mRotation == v) return;
    mRotation = v;
    setTransformChanged();
}

void DisplayObject::setAlpha(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (mAlpha == v) return;
    mAlpha = v;
    markChanged();
}

void DisplayObject::setVisible(bool v) {
    if (mVisible == v) return;
    mVisible = v;
    stampTree();
    // The change shows when every ancestor is visible, whatever this object's own state now is.
    DisplayObject* o = this;
    while (o->mParent) {
        o = o->mParent;
        if (!o->mVisible) return;
    }
    o->onTreeChanged();
}

void DisplayObject::markChanged() {
    stampTree();
    DisplayObject* o = this;
    for (;;) {
        if (!o->mVisible) return;
        if (!o->mParent) break;
        o = o->mParent;
    }
    o->onTreeChanged();
}

void DisplayObject::setFilters(std::vector<Filter> filters) {
    if (filters == mFilters) return;
    mFilters = std::move(filters);
    markChanged();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->mParent)
        o = o->mParent;
    return o;
}

Stage* DisplayObject::stage() {
    // Null while the topmost parent is not a Stage, as in a tree not yet added to one.
    return dynamic_cast<Stage*>(root());
}

void DisplayObject::removeFromParent() {
    if (mParent) mParent->removeChild(this);
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (!mMatrixValid) {
        mMatrix = Matrix::compose(mX, mY, mPivotX, mPivotY, mScaleX, mScaleY, mRotation);
        mMatrixValid = true;
    }
    return mMatrix;
}

namespace {

// From an object's space into its root's parent space (the root's own transform included).
Matrix chainToTop(const DisplayObject* o) {
    Matrix m = o->transformationMatrix();
    for (const DisplayObject* p = o->parent(); p; p = p->parent())
        m = p->transformationMatrix() * m;
    return m;
}

}  // namespace

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix::identity();
    if (targetSpace != nullptr && targetSpace == mParent) return transformationMatrix();
    const Matrix up = chainToTop(this);
    if (targetSpace == nullptr) return up;
    // Goes up to the top and back down into the target, which must share this object's root. With
    // this at x 10 and a sibling at 30 in a parent at 100, local x 5 is 115 at the top and -15 in
    // the sibling.
    return chainToTop(targetSpace).inverted() * up;
}

Rectangle DisplayObject::bounds() const {
    return getBounds(mParent);
}

void DisplayObject::setWidth(float v) {
    // At scale 0 the measured width says nothing about the real size, so it is measured at scale
    // 1.
    if (mScaleX == 0.0f) setScaleX(1.0f);
    const float w = width();
    // At scale 2 and width 100, asking for 50 gives 2 * 50 / 100 = 1. An object with no width
    // keeps its scale.
    if (w != 0.0f) setScaleX(mScaleX * v / w);
}

void DisplayObject::setHeight(float v) {
    if (mScaleY == 0.0f) setScaleY(1.0f);
    const float h = height();
    if (h != 0.0f) setScaleY(mScaleY * v / h);
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!mVisible || !mTouchable) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

void DisplayObject::dispatchEvent(Event& event) {
    // A target set earlier is kept, so listeners further up still see where the event began.
    if (event.target() == nullptr) setTarget(event, this);
    if (!event.bubbles()) {
        invokeListeners(event);
        return;
    }
    // The path is fixed before any listener runs, and kept alive while they run, so listeners may
    // rearrange or drop the tree.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> path;
    for (DisplayObject* o = this; o; o = o->mParent) {
        path.push_back(o);
        // An object not owned by a shared_ptr cannot be kept this way and is in the path as a bare
        // pointer, so its owner must hold it until dispatch ends.
        if (auto sp = o->weak_from_this().lock()) keep.push_back(std::move(sp));
    }
    for (DisplayObject* o : path) {
        o->invokeListeners(event);
        // The current object's listeners have had their call; only the parents after it are
        // skipped.
        if (event.stopsPropagation()) break;
    }
}

void DisplayObject::renderInParent(Renderer& renderer, const Matrix& parentMatrix,
                                   const RenderState& parentState) {
    if (!mVisible || mAlpha <= 0.0f || mScaleX == 0.0f || mScaleY == 0.0f) return;
    const Matrix m = parentMatrix * transformationMatrix();
    RenderState state = parentState;
    state.alpha *= mAlpha;
    // Brightness is folded in first, so the halos below get the final state wherever they stand in
    // the list. Two filters of 0.5 lift lighten from 0 to 0.5 and then 0.75; one of -0.25 scales
    // both values by 0.75.
    for (const Filter& f : mFilters) {
        if (f.kind != Filter::Kind::Brightness) continue;
        if (f.brightness < 0.0f) {
            state.multiply *= 1.0f + f.brightness;
            state.lighten *= 1.0f + f.brightness;
        } else {
            state.lighten += (1.0f - state.lighten) * f.brightness;
        }
    }
    // Halos are drawn before the object so that it covers them. Filters the object reports through
    // bakesFilter() are left out here.
    for (const Filter& f : mFilters)
        if (f.kind != Filter::Kind::Brightness && !bakesFilter(f)) renderHalo(renderer, m, f, state);
    render(renderer, m, state);
}

}  // namespace talvane
