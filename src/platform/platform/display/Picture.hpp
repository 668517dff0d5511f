// A picture in memory: straight-alpha RGBA pixels, row by row from the top (a screenshot, or an image to
// share).
#pragma once

#include <cstdint>
#include <vector>

namespace talvane {

class Picture {
  public:
    Picture() = default;
    // A transparent picture of the given size (negative sizes give an empty picture).
    Picture(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }
    // 0xAARRGGBB; out-of-range reads give 0.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    // Four bytes per pixel in the order R, G, B, A.
    std::vector<uint8_t>& bytes() { return mBytes; }
    const std::vector<uint8_t>& bytes() const { return mBytes; }

  private:
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mBytes;
};

}  // namespace talvane
