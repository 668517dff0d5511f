// Coverage mask operations.
#include "platform/display/AlphaMask.hpp"

#include <algorithm>
#include <cstdint>

namespace talvane {

// Holds one coverage byte per pixel, row by row, and blurs it in place. spread() splits its radius
// over two boxPass() calls, each a horizontal and then a vertical running average. The mask never
// grows by itself, so padded() has to make room before a spread or the soft edge is cut off.
AlphaMask::AlphaMask(int width, int height) : mW(std::max(0, width)), mH(std::max(0, height)) {
    mA.assign(static_cast<std::size_t>(mW) * mH, 0);
}

AlphaMask AlphaMask::padded(int margin) const {
    margin = std::max(0, margin);
    AlphaMask out(mW + 2 * margin, mH + 2 * margin);
    for (int y = 0; y < mH; ++y)
        std::copy_n(&mA[idx(0, y)], mW, &out.mA[out.idx(margin, y + margin)]);
    return out;
}

namespace {

// Exact floor(n / d) by a multiplication, for 0 <= n <= 255 * d and d below 2^16.
struct Divider {
    explicit Divider(int d)
        : m(((uint64_t{1} << 32) + static_cast<uint64_t>(d) - 1) / static_cast<uint64_t>(d)) {}
    uint8_t operator()(int n) const { return static_cast<uint8_t>((static_cast<uint64_t>(n) * m) >> 32); }
    uint64_t m;
};

}  // namespace

void AlphaMask::boxPass(int rx, int ry) {
    std::vector<uint8_t> tmp(mA.size());
    if (rx > 0) {
        const Divider div(2 * rx + 1);
        for (int y = 0; y < mH; ++y) {
            const uint8_t* row = &mA[idx(0, y)];
            uint8_t* out = &tmp[idx(0, y)];
            int sum = 0;
            for (int x = -rx; x <= rx; ++x)
                sum += (x >= 0 && x < mW) ? row[x] : 0;
            for (int x = 0; x < mW; ++x) {
                out[x] = div(sum);
                const int add = x + rx + 1, sub = x - rx;
                if (add < mW) sum += row[add];
                if (sub >= 0) sum -= row[sub];
            }
        }
        mA.swap(tmp);
    }
    if (ry > 0) {
        // Row by row with a running sum per column, so the pass reads and writes memory in order.
        const Divider div(2 * ry + 1);
        std::vector<int> sums(static_cast<std::size_t>(mW), 0);
        for (int y = 0; y <= ry && y < mH; ++y) {
            const uint8_t* row = &mA[idx(0, y)];
            for (int x = 0; x < mW; ++x)
                sums[x] += row[x];
        }
        for (int y = 0; y < mH; ++y) {
            uint8_t* out = &tmp[idx(0, y)];
            for (int x = 0; x < mW; ++x)
                out[x] = div(sums[x]);
            const int add = y + ry + 1, sub = y - ry;
            if (add < mH) {
                const uint8_t* row = &mA[idx(0, add)];
                for (int x = 0; x < mW; ++x)
                    sums[x] += row[x];
            }
            if (sub >= 0) {
                const uint8_t* row = &mA[idx(0, sub)];
                for (int x = 0; x < mW; ++x)
                    sums[x] -= row[x];
            }
        }
        mA.swap(tmp);
    }
}

void AlphaMask::spread(int rx, int ry) {
    rx = std::max(0, rx);
    ry = std::max(0, ry);
    if (rx == 0 && ry == 0) return;
    // The halves add up to the full radius: 5 gives passes of 3 and 2, while 1 gives 1 and 0, and
    // the second pass does nothing.
    const int hx = (rx + 1) / 2, hy = (ry + 1) / 2;
    boxPass(hx, hy);
    boxPass(rx - hx, ry - hy);
}

void AlphaMask::multiply(float strength) {
    if (strength == 1.0f) return;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(v) * strength + 0.5f));
    for (auto& v : mA)
        v = table[v];
}

std::vector<uint32_t> AlphaMask::argbPixels(uint32_t rgb) const {
    std::vector<uint32_t> out(mA.size());
    std::transform(mA.begin(), mA.end(), out.begin(),
                   [rgb = rgb & 0xFFFFFFu](uint8_t a) { return (uint32_t{a} << 24) | rgb; });
    return out;
}

}  // namespace talvane
