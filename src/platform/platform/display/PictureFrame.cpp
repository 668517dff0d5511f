// Size, background and placement of an off-screen picture.
#include "platform/display/PictureFrame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

std::optional<PictureFrame> PictureFrame::of(DisplayObject& object, float pixelScale, std::string& error) {
    const Rectangle own = object.getBounds(&object);
    Stage* stage = object.stage();
    const float widthUnits = stage ? stage->stageWidth() : std::max(0.0f, own.right());
    const float heightUnits = std::max(0.0f, own.top() + own.height);
    PictureFrame frame;
    frame.width = static_cast<int>(std::lround(widthUnits * pixelScale));
    frame.height = static_cast<int>(std::lround(heightUnits * pixelScale));
    if (frame.width <= 0 || frame.height <= 0) {
        error = "nothing to draw: the object has no size";
        return std::nullopt;
    }
    frame.opaque = &object == stage;
    frame.background = frame.opaque ? stage->color() & 0xFFFFFFu : 0u;
    return frame;
}

void PictureFrame::drawAsPlaced(DisplayObject& object, Renderer& renderer) {
    const Matrix parent =
        object.parent() ? object.parent()->getTransformationMatrix(nullptr) : Matrix::identity();
    object.renderInParent(renderer, parent, RenderState{});
}

}  // namespace talvane
