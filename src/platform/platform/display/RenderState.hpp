// What a parent passes down while drawing: accumulated opacity and colour change.
#pragma once

namespace talvane {

struct RenderState {
    float alpha = 1.0f;
    // Each colour channel is multiplied by `multiply` (0..1), then raised towards white by `lighten` (0..1).
    float multiply = 1.0f;
    float lighten = 0.0f;
};

}  // namespace talvane
