// A visual effect on a display object and everything under it: a brightness change, a glow around the
// object's shape (text outlines, the current seat) or a drop shadow. Text fields bake glow and shadow into
// their rasterised text; other objects get a soft halo drawn behind their images.
#pragma once

#include <cstdint>

namespace talvane {

struct Filter {
    enum class Kind { Brightness, Glow, DropShadow };

    Kind kind = Kind::Brightness;
    // Brightness: -1 (black) .. 0 (unchanged) .. 1 (white).
    float brightness = 0.0f;
    // Glow and shadow: colour 0xRRGGBB, opacity 0..1, blur in logical units, strength multiplies the
    // blurred edge (large values give a hard outline).
    uint32_t color = 0x000000;
    float alpha = 1.0f;
    float blurX = 0.0f;
    float blurY = 0.0f;
    float strength = 1.0f;
    // Shadow only: offset length in logical units and direction in radians (0 points right, pi/2 down).
    float distance = 0.0f;
    float angle = 0.0f;

    static Filter makeBrightness(float value);
    static Filter makeGlow(uint32_t color, float alpha, float blurX, float blurY, float strength);
    static Filter makeDropShadow(float distance, float angle, uint32_t color, float alpha, float blurX,
                                 float blurY, float strength);

    bool operator==(const Filter&) const = default;
};

}  // namespace talvane
