// Owning handles for the Cairo objects the art generator creates; each releases its object when it goes.
#pragma once

#include <cairo.h>

#include <memory>

namespace talvane {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextRelease>;

// A transparent ARGB32 image of w x h pixels.
inline SurfacePtr makeImage(int w, int h) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

inline ContextPtr makeContext(cairo_surface_t* s) {
    return ContextPtr(cairo_create(s));
}

// A w x h image drawn by paint(cairo_t*).
template <typename Paint>
SurfacePtr paintImage(int w, int h, Paint&& paint) {
    SurfacePtr s = makeImage(w, h);
    ContextPtr cr = makeContext(s.get());
    paint(cr.get());
    return s;
}

// An RGB colour with components in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb rgbHex(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

inline void setSource(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

}  // namespace talvane
