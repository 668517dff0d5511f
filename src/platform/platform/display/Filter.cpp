// Filter constructors.
#include "platform/display/Filter.hpp"

#include <algorithm>

namespace talvane {

// Builds filter values, pulling out-of-range amounts back to their limits instead of rejecting
// them. The shadow builder goes through the glow builder, so both share the same limits.
Filter Filter::makeBrightness(float value) {
    Filter f;
    f.kind = Kind::Brightness;
    f.brightness = std::clamp(value, -1.0f, 1.0f);
    return f;
}

Filter Filter::makeGlow(uint32_t color, float alpha, float blurX, float blurY, float strength) {
    Filter f;
    f.kind = Kind::Glow;
    // Drops the top byte before storing, so 0xFF112233 becomes 0x112233; opacity comes from
    // `alpha` alone.
    f.color = color & 0xFFFFFFu;
    f.alpha = std::clamp(alpha, 0.0f, 1.0f);
    f.blurX = std::max(0.0f, blurX);
    f.blurY = std::max(0.0f, blurY);
    f.strength = std::max(0.0f, strength);
    return f;
}

Filter Filter::makeDropShadow(float distance, float angle, uint32_t color, float alpha, float blurX,
                              float blurY, float strength) {
    Filter f = makeGlow(color, alpha, blurX, blurY, strength);
    f.kind = Kind::DropShadow;
    f.distance = distance;
    f.angle = angle;
    return f;
}

}  // namespace talvane
