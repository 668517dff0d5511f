// Makes the "unplayable" variant of a card: the same picture darkened and mostly drained of colour.
#pragma once

#include <cairo.h>

#include "CairoPtr.hpp"

namespace talvane {

class GrayFilter {
  public:
    // A new image: each pixel's colour is mixed towards its own luminance, keeping `saturation` (0..1) of the
    // colour, then multiplied by `brightness` (0..1). Alpha is kept, so rounded corners stay transparent.
    static SurfacePtr apply(cairo_surface_t* source, double brightness = 0.6, double saturation = 0.3);
};

}  // namespace talvane
