// Writes a cairo image as a PNG that decodes fast: every row unfiltered (filter type 0), so a reader only
// inflates, without the per-byte prediction of the usual filters (about three times faster to load, a
// little larger on disk). Same pixels as cairo's own writer: straight-alpha RGBA.
#pragma once

#include <cairo.h>

#include <string>

namespace talvane {

class FastPng {
  public:
    // `surface` must be an ARGB32 image surface; false with a reason in `why` (when given) on failure.
    static bool write(cairo_surface_t* surface, const std::string& path, std::string* why = nullptr);
};

}  // namespace talvane
