// Makes the "unplayable" variant of a card: the same picture dimmed under a gray veil, its white turned gray,
// while the suit's ink keeps most of its colour (a gray red card still reads as red).
#pragma once

#include <cairo.h>

#include "CairoPtr.hpp"

namespace talvane {

class GrayFilter {
  public:
    // A new image: each pixel's colour is mixed towards its own luminance, keeping `saturation` (0..1) of the
    // colour, multiplied by `brightness` (0..1), and lifted by `lift` (0..1 of full scale) towards gray, so
    // dark ink stays ink rather than going black. Alpha is kept, so rounded corners stay transparent.
    static SurfacePtr apply(cairo_surface_t* source, double brightness = 0.6, double saturation = 0.85,
                            double lift = 0.1);
};

}  // namespace talvane
