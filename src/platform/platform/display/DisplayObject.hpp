// The base of everything in the display tree: placement (position, pivot, scale, rotation in radians),
// opacity, visibility, touchability, a name, filters, bounds and point conversion between spaces, hit
// testing and event bubbling. Objects are held by std::shared_ptr; a parent owns its children and each
// child knows its parent without owning it. Any visible change raises the stage's redraw flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Filter.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/RenderState.hpp"

namespace talvane {

class DisplayObjectContainer;
class Renderer;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    float x() const { return mX; }
    void setX(float v);
    float y() const { return mY; }
    void setY(float v);
    float pivotX() const { return mPivotX; }
    void setPivotX(float v);
    float pivotY() const { return mPivotY; }
    void setPivotY(float v);
    float scaleX() const { return mScaleX; }
    void setScaleX(float v);
    float scaleY() const { return mScaleY; }
    void setScaleY(float v);
    // Sets both scales.
    void setScale(float v);
    float rotation() const { return mRotation; }
    // Radians, normalised to -pi..pi.
    void setRotation(float v);
    float alpha() const { return mAlpha; }
    // Clamped to 0..1.
    void setAlpha(float v);
    bool visible() const { return mVisible; }
    void setVisible(bool v);
    bool touchable() const { return mTouchable; }
    void setTouchable(bool v) { mTouchable = v; }
    // Desktop pointer: a hand while over this object or its children (when they do not say otherwise).
    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool v) { mUseHandCursor = v; }
    const std::string& name() const { return mName; }
    // What a screen reader would say about an interactive object: its role ("button", "card", "link")
    // and its name (the label a player reads). Both empty on objects nobody acts on.
    const std::string& accessibleRole() const { return mAccessibleRole; }
    const std::string& accessibleName() const { return mAccessibleName; }
    void setAccessible(std::string role, std::string name) {
        mAccessibleRole = std::move(role);
        mAccessibleName = std::move(name);
    }
    void setName(std::string v) { mName = std::move(v); }

    // Raised (to a value no other change had) whenever this object or anything under it changes in a way
    // that could show, even while it is hidden; a cached picture of the object made at one stamp is good for
    // as long as the stamp stays.
    uint64_t treeStamp() const { return mTreeStamp; }

    DisplayObjectContainer* parent() const { return mParent; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();
    // The stage this object is on, or null.
    Stage* stage();
    void removeFromParent();

    // The transform from this object's space into its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space into `targetSpace` (null: the root's space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // This object's bounds in `targetSpace` (null: the root's space).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    // Bounds in the parent's space (own space without a parent).
    Rectangle bounds() const;
    // Size in the parent's space; setting it changes the scale.
    virtual float width() const { return bounds().width; }
    virtual void setWidth(float v);
    virtual float height() const { return bounds().height; }
    virtual void setHeight(float v);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The object under `local` (this object's space), honouring visibility and touchability; null if none.
    virtual DisplayObject* hitTest(Point local);

    // Filters apply to this object and everything under it, in order.
    const std::vector<Filter>& filters() const { return mFilters; }
    void setFilters(std::vector<Filter> filters);
    void setFilter(const Filter& filter) { setFilters({filter}); }
    void clearFilters() { setFilters({}); }

    // Bubbling events then visit every ancestor up to the root.
    void dispatchEvent(Event& event) override;

    // Draws this object (already known visible) with `m` mapping its space to the stage's.
    virtual void render(Renderer& renderer, const Matrix& m, const RenderState& state) = 0;
    // Draws the halos of a glow or shadow filter for this object's shapes (images; containers recurse).
    virtual void renderHalo(Renderer&, const Matrix&, const Filter&, const RenderState&) {}
    // Applies this object's transform, opacity and filters, then draws it; skips invisible objects.
    void renderInParent(Renderer& renderer, const Matrix& parentMatrix, const RenderState& parentState);

  protected:
    // Raises the redraw flag of the stage this object is on (if any).
    void markChanged();
    // Called on the root of a tree when anything in it changed (the stage raises its redraw flag).
    virtual void onTreeChanged() {}
    // True when the filter is drawn by the object itself (text bakes its glow and shadow).
    virtual bool bakesFilter(const Filter&) const { return false; }

  private:
    friend class DisplayObjectContainer;
    void setTransformChanged();
    // Gives this object and its ancestors a new tree stamp.
    void stampTree();

    float mX = 0, mY = 0, mPivotX = 0, mPivotY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true;
    bool mTouchable = true;
    bool mUseHandCursor = false;
    std::string mName;
    std::string mAccessibleRole, mAccessibleName;
    DisplayObjectContainer* mParent = nullptr;
    std::vector<Filter> mFilters;
    mutable Matrix mMatrix;
    mutable bool mMatrixValid = true;
    uint64_t mTreeStamp = 0;
};

}  // namespace talvane
