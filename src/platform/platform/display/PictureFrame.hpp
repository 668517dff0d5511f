// How every renderer frames an off-screen picture of a display object: the stage's width (the object's
// right edge when it is on no stage) by the object's bottom edge in its own space, at the renderer's pixel
// scale; a picture of the stage starts from the stage's colour, any other from transparent black; and the
// object is drawn where its parents place it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Renderer.hpp"

namespace talvane {

struct PictureFrame {
    int width = 0;  // pixels
    int height = 0;
    bool opaque = false;      // the object is its stage: the picture starts filled with `background`
    uint32_t background = 0;  // 0xRRGGBB, when opaque

    // The frame of `object` at `pixelScale` pixels a unit; none, with the reason in `error`, when it has no
    // size.
    static std::optional<PictureFrame> of(DisplayObject& object, float pixelScale, std::string& error);
    // Draws `object` into `renderer`'s current target as its parents place it on the stage.
    static void drawAsPlaced(DisplayObject& object, Renderer& renderer);
};

}  // namespace talvane
