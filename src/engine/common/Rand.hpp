// The process-wide seeded 32-bit generator behind the deck shuffle; the same seed deals the same game everywhere.
#pragma once

#include <cstdint>

namespace talvane {

class Rand {
  public:
    // Sets the state to seed.
    static void srand(int32_t seed);
    // Advances the state and returns it (negative or not).
    static int32_t rand();
    // The current state, for tests.
    static int32_t state();

  private:
    static int32_t last;
};

}  // namespace talvane
