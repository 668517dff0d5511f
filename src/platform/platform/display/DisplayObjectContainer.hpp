// A display object holding children in drawing order (the last child is drawn on top and hit first).
// The container owns its children; adding a child that has another parent moves it here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace talvane {

class DisplayObjectContainer : public DisplayObject {
  public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(mChildren.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return mChildren; }

    // Adds on top (or at `index`, clamped to 0..numChildren). Refuses null, this object and its ancestors
    // (which would make a cycle) by returning null; otherwise returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // The removed child (kept alive by the returned pointer), or null when it is not a child here.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    // Null when the index is out of range or no child has the name.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // -1 when `child` is not a child here.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to `index` (clamped); false when it is not a child here.
    bool setChildIndex(const DisplayObject* child, int index);
    // True for this object itself and for everything below it.
    bool contains(const DisplayObject* object) const;

    // A rectangle in this container's own units outside which its children are neither drawn nor hit, and
    // to which its bounds are cut. Under rotation the clip is the rectangle's axis-aligned box on the stage.
    const std::optional<Rectangle>& clipRect() const { return mClipRect; }
    void setClipRect(std::optional<Rectangle> rect);

    // A container cached as a layer is drawn, by a renderer that can, from a picture of its content made
    // at the output's density and kept until anything under it changes (its tree stamp moves), its place
    // on the output moves or the output changes. Meant for content that stays put while other things move
    // (a table's felt, its grid). The picture covers the content's bounds and LAYER_MARGIN units around
    // them (for halos); what a child draws further out is cut. Drawn under a parent's opacity or colour
    // change, the content is drawn directly.
    static constexpr float LAYER_MARGIN = 8.0f;
    bool cachesAsLayer() const { return mLayerId != 0; }
    void setCacheAsLayer(bool on);
    // Unique for the life of the process while cached as a layer (0 otherwise), so renderers keying
    // their pictures by it never confuse a new layer with a dead one.
    uint64_t layerId() const { return mLayerId; }
    // Draws the children (inside the clip, when there is one) without the layer's picture.
    void renderContent(Renderer& renderer, const Matrix& m, const RenderState& state);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const Matrix& m, const RenderState& state) override;
    void renderHalo(Renderer& renderer, const Matrix& m, const Filter& filter,
                    const RenderState& state) override;

  protected:
    // Dispatches `type` on every object of `subtree` that listens for it (the set is taken first).
    static void broadcast(DisplayObject& subtree, const char* type);

  private:
    void unlink(std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> mChildren;
    std::optional<Rectangle> mClipRect;
    uint64_t mLayerId = 0;
};

}  // namespace talvane
