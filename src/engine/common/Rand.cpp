// Xor-shift style generator with a fixed constant; all arithmetic is on 32-bit two's-complement words.
#include "common/Rand.hpp"

namespace talvane {

namespace {

constexpr uint32_t K = 1705808741u;

// Left shift dropping bits that leave the word; right shift copying the sign bit.
inline uint32_t shl(uint32_t x, unsigned n) { return x << n; }
inline uint32_t sar(uint32_t x, unsigned n) { return static_cast<uint32_t>(static_cast<int32_t>(x) >> n); }

inline uint32_t stepA(uint32_t x) { return x ^ shl(K, x & 3u); }
inline uint32_t stepB(uint32_t x) { return x ^ (sar(x, 3) ^ sar(x, 4) ^ shl(x, 3) ^ shl(x, 4)); }
inline uint32_t stepC(uint32_t x) { return x ^ (213226092u ^ sar(x, 4) ^ shl(x, 3) ^ shl(x, 4)); }

}  // namespace

int32_t Rand::last = 123456789;

void Rand::srand(int32_t seed) { last = seed; }

int32_t Rand::rand() {
    uint32_t x = static_cast<uint32_t>(last);
    x = stepA(x);
    x = stepB(x);
    x = stepA(x);
    x = stepB(x);
    x = stepA(x);
    x = stepC(x);
    last = static_cast<int32_t>(x);
    return last;
}

int32_t Rand::state() { return last; }

}  // namespace talvane
