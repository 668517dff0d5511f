// The seeded generator's sequence is part of every saved deal: it must never change.
#include <gtest/gtest.h>

#include "common/Rand.hpp"

namespace talvane {

TEST(RandTest, KnownSequences) {
    // The state before any srand is 123456789.
    Rand::srand(123456789);
    EXPECT_EQ(Rand::rand(), -1104263398);
    EXPECT_EQ(Rand::rand(), -1740609422);
    Rand::srand(1);
    const int32_t seeded[] = {1433897, -273180550, 163180961, -76001303, 863136765};
    for (int32_t expected : seeded) EXPECT_EQ(Rand::rand(), expected);
}

}  // namespace talvane
