// Coverage mask operations.
#include "platform/display/AlphaMask.hpp"

#include <algorithm>

namespace talvane {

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

void AlphaMask::boxPass(int rx, int ry) {
    std::vector<uint8_t> tmp(mA.size());
    if (rx > 0) {
        const int win = 2 * rx + 1;
        for (int y = 0; y < mH; ++y) {
            const uint8_t* row = &mA[idx(0, y)];
            uint8_t* out = &tmp[idx(0, y)];
            int sum = 0;
            for (int x = -rx; x <= rx; ++x)
                sum += (x >= 0 && x < mW) ? row[x] : 0;
            for (int x = 0; x < mW; ++x) {
                out[x] = static_cast<uint8_t>(sum / win);
                const int add = x + rx + 1, sub = x - rx;
                if (add < mW) sum += row[add];
                if (sub >= 0) sum -= row[sub];
            }
        }
        mA.swap(tmp);
    }
    if (ry > 0) {
        const int win = 2 * ry + 1;
        for (int x = 0; x < mW; ++x) {
            int sum = 0;
            for (int y = -ry; y <= ry; ++y)
                sum += (y >= 0 && y < mH) ? mA[idx(x, y)] : 0;
            for (int y = 0; y < mH; ++y) {
                tmp[idx(x, y)] = static_cast<uint8_t>(sum / win);
                const int add = y + ry + 1, sub = y - ry;
                if (add < mH) sum += mA[idx(x, add)];
                if (sub >= 0) sum -= mA[idx(x, sub)];
            }
        }
        mA.swap(tmp);
    }
}

void AlphaMask::spread(int rx, int ry) {
    rx = std::max(0, rx);
    ry = std::max(0, ry);
    if (rx == 0 && ry == 0) return;
    const int hx = (rx + 1) / 2, hy = (ry + 1) / 2;
    boxPass(hx, hy);
    boxPass(rx - hx, ry - hy);
}

void AlphaMask::multiply(float strength) {
    if (strength == 1.0f) return;
    for (auto& v : mA)
        v = static_cast<uint8_t>(std::min(255.0f, v * strength + 0.5f));
}

std::vector<uint32_t> AlphaMask::argbPixels(uint32_t rgb) const {
    std::vector<uint32_t> out(mA.size());
    std::transform(mA.begin(), mA.end(), out.begin(),
                   [rgb = rgb & 0xFFFFFFu](uint8_t a) { return (uint32_t{a} << 24) | rgb; });
    return out;
}

}  // namespace talvane
