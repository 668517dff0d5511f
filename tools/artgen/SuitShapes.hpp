// Vector outlines of the four card suits, so every pip and index is drawn crisply at any size.
#pragma once

#include <cairo.h>

#include "CairoPtr.hpp"

namespace talvane {

class SuitShapes {
  public:
    // Suit indices as the card strings number them.
    static constexpr int SPADE = 0;
    static constexpr int CLUB = 1;
    static constexpr int HEART = 2;
    static constexpr int DIAMOND = 3;

    // Appends the outline of `suit` to the current path: centred on (cx, cy), `height` pixels tall, turned
    // upside down when `flipped`. Every sub-path winds the same way, so one non-zero fill paints the whole
    // pip.
    static void appendPath(cairo_t* cr, int suit, double cx, double cy, double height, bool flipped = false);

    // Fills one pip in its suit colour.
    static void fill(cairo_t* cr, int suit, double cx, double cy, double height, bool flipped = false);

    // Width of a pip of the given height (the diamond is narrower than the others).
    static double widthFor(int suit, double height);

    static bool isRed(int suit) { return suit == HEART || suit == DIAMOND; }
    // The suit's ink: black and red, or in the four-colour deck spades black, hearts red, diamonds blue
    // and clubs green.
    static Rgb colour(int suit);

    // While one lives, every painter draws the four-colour deck (the generator makes that deck in a
    // pass of its own).
    class FourColour {
      public:
        FourColour() { sFourColour = true; }
        ~FourColour() { sFourColour = false; }
        FourColour(const FourColour&) = delete;
        FourColour& operator=(const FourColour&) = delete;
    };

  private:
    static inline bool sFourColour = false;
};

}  // namespace talvane
