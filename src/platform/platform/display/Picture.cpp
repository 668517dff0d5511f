// Picture pixel access.
#include "platform/display/Picture.hpp"

namespace talvane {

// Stores pixels as R, G, B, A bytes but exchanges them as 0xAARRGGBB. Coordinates outside the
// picture read as 0 and ignore writes, which also covers an empty picture.
Picture::Picture(int width, int height) {
    if (width <= 0 || height <= 0) return;
    mWidth = width;
    mHeight = height;
    mBytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
}

uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // Row offset first, then four bytes a pixel: (3, 2) in a picture 10 wide starts at byte 92.
    const uint8_t* p = &mBytes[(static_cast<std::size_t>(y) * mWidth + x) * 4u];
    return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void Picture::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    uint8_t* p = &mBytes[(static_cast<std::size_t>(y) * mWidth + x) * 4u];
    p[0] = static_cast<uint8_t>(argb >> 16);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb);
    p[3] = static_cast<uint8_t>(argb >> 24);
}

}  // namespace talvane
