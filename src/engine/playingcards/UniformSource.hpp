// Seeded uniform numbers in [0, 1) for the computer players, the same on every platform and standard library.
#pragma once

#include <cstdint>
#include <random>

namespace talvane {

class UniformSource {
  public:
    explicit UniformSource(uint32_t seed) : mGen(seed) {}

    // The next number: two 32-bit outputs of the generator (the first as the low word), top 53 bits of the
    // 64-bit word they make, scaled by 2^-53.
    double next() {
        const uint32_t low = static_cast<uint32_t>(mGen());
        const uint32_t high = static_cast<uint32_t>(mGen());
        return fromWords(low, high);
    }
    double operator()() { return next(); }

    // The conversion itself: exact, so every library agrees on it.
    static constexpr double fromWords(uint32_t low, uint32_t high) {
        const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
        return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
    }

  private:
    // std::mt19937's sequence is fixed by the standard, unlike the distributions'.
    std::mt19937 mGen;
};

}  // namespace talvane
