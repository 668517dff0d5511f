// An 8-bit coverage mask with the operations glow, outline and shadow effects are made of: padding, a soft
// spread (two box blurs), and a strength multiply. Plain memory, shared by the backends.
#pragma once

#include <cstdint>
#include <vector>

namespace talvane {

class AlphaMask {
  public:
    AlphaMask() = default;
    AlphaMask(int width, int height);

    int width() const { return mW; }
    int height() const { return mH; }
    uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= mW || y >= mH) ? 0 : mA[idx(x, y)]; }
    void set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < mW && y < mH) mA[idx(x, y)] = v;
    }
    // Raises each value to at least `v` (used to merge glyph coverage).
    void raise(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < mW && y < mH && mA[idx(x, y)] < v) mA[idx(x, y)] = v;
    }

    // A copy with `margin` empty pixels on every side.
    AlphaMask padded(int margin) const;
    // Spreads coverage by about rx / ry pixels with a soft edge (two box passes of half the radius).
    void spread(int rx, int ry);
    // Multiplies every value by `strength`, clamping at full coverage.
    void multiply(float strength);
    // Every value as the alpha of a 0xAARRGGBB pixel of colour `rgb` (0xRRGGBB), rows from the top.
    std::vector<uint32_t> argbPixels(uint32_t rgb) const;

  private:
    std::size_t idx(int x, int y) const { return static_cast<std::size_t>(y) * mW + x; }
    void boxPass(int rx, int ry);

    int mW = 0, mH = 0;
    std::vector<uint8_t> mA;
};

}  // namespace talvane
