// Works on Cairo's premultiplied ARGB32 pixels: the mix and the multiply are linear, so premultiplied values
// can be transformed directly.
#include "GrayFilter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace talvane {

SurfacePtr GrayFilter::apply(cairo_surface_t* source, double brightness, double saturation, double lift) {
    cairo_surface_flush(source);
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    SurfacePtr out = makeImage(w, h);
    cairo_surface_flush(out.get());
    const int srcStride = cairo_image_surface_get_stride(source);
    const int dstStride = cairo_image_surface_get_stride(out.get());
    const unsigned char* src = cairo_image_surface_get_data(source);
    unsigned char* dst = cairo_image_surface_get_data(out.get());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, src + y * srcStride + x * 4, 4);
            const double a = (p >> 24) & 0xFF, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const double lum = 0.299 * r + 0.587 * g + 0.114 * b;
            auto channel = [&](double c) {
                // The lift is scaled by alpha: the pixels are premultiplied.
                const double v = (lum + (c - lum) * saturation) * brightness + lift * a;
                return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, static_cast<long>(a)));
            };
            const uint32_t q =
                (static_cast<uint32_t>(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
            std::memcpy(dst + y * dstStride + x * 4, &q, 4);
        }
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace talvane
