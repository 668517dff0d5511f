// Composes a rasterised text block into its picture: the effects (glow, drop shadow, in order) behind the
// glyph coverage, as straight-alpha ARGB pixels. Every backend's text engine composes through it, so text
// looks alike whichever one draws the glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/AlphaMask.hpp"
#include "platform/display/Filter.hpp"

namespace talvane {

class TextComposer {
  public:
    // Logical units of glow or shadow spread per unit of filter blur.
    static constexpr float SPREAD_PER_BLUR = 0.5f;

    // Whole pixels of room the effects need on every side of the block at `scale` pixels per unit (0 for
    // none), so the text stays on the pixel grid.
    static int marginFor(const std::vector<Filter>& effects, float scale);

    // `coverage` holds the glyphs (0..255) with marginFor() pixels of room around the block. Answers
    // coverage.width() x coverage.height() pixels 0xAARRGGBB, row by row from the top.
    static std::vector<uint32_t> compose(const AlphaMask& coverage, uint32_t color,
                                         const std::vector<Filter>& effects, float scale);
};

}  // namespace talvane
