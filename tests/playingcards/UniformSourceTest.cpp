// The computer players' uniform numbers: the fixed conversion from the generator's words to [0, 1).
#include <gtest/gtest.h>

#include "playingcards/UniformSource.hpp"

namespace talvane {
namespace {

TEST(UniformSourceTest, FiftyThreeBitsOfTwoWordsLowFirst) {
    struct Case {
        uint32_t low, high;
        double expected;
    };
    const Case cases[] = {
        {0, 0, 0.0},
        {0, 0x80000000u, 0.5},
        {0x7ffu, 0, 0.0},                                            // the 11 lowest bits are dropped
        {0x800u, 0, 1.0 / 9007199254740992.0},                       // the lowest bit kept is 2^-53
        {0xffffffffu, 0xffffffffu, 1.0 - 1.0 / 9007199254740992.0},  // never 1
        {0, 1, 1.0 / 4294967296.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniformSource::fromWords(c.low, c.high), c.expected) << c.low << " " << c.high;
    // The words come from std::mt19937, whose sequence the standard fixes: 3499211612 and 581869302 first
    // for its default seed.
    UniformSource s(5489u);
    EXPECT_EQ(s.next(), UniformSource::fromWords(3499211612u, 581869302u));
}

}  // namespace
}  // namespace talvane
