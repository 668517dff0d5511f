// Small, fast, seedable generator (xoshiro256**) for the strong chooser's sampling and playouts.
// Not the deal's generator: nothing here touches the shared deck shuffle state.
#pragma once

#include <cstdint>

namespace talvane {

class FastRandom {
  public:
    explicit FastRandom(uint64_t seed = 1) { reseed(seed); }

    void reseed(uint64_t seed) {
        for (uint64_t& s : mState)
            s = splitMix(seed);
    }
    uint64_t next() {
        const uint64_t result = rotl(mState[1] * 5, 7) * 9;
        const uint64_t t = mState[1] << 17;
        mState[2] ^= mState[0];
        mState[3] ^= mState[1];
        mState[1] ^= mState[2];
        mState[0] ^= mState[3];
        mState[2] ^= t;
        mState[3] = rotl(mState[3], 45);
        return result;
    }
    // Uniform in [0, bound); bound must be at least 1.
    uint32_t below(uint32_t bound) {
        return static_cast<uint32_t>(((next() >> 32) * static_cast<uint64_t>(bound)) >> 32);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool coin() { return (next() >> 63) != 0; }

    // One step of splitmix64: also a good 64-bit mixer for hashing seeds together.
    static uint64_t splitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static uint64_t mix(uint64_t a, uint64_t b) {
        uint64_t x = a ^ (b * 0xD6E8FEB86659FD93ull);
        return splitMix(x);
    }

  private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t mState[4];
};

}  // namespace talvane
