// The loading bar's shape and its clamped ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "utils/ProgressBar.hpp"

namespace talvane {
namespace {

TEST(ProgressBarTest, TheBarSitsInsetInARoundedTranslucentTrack) {
    ProgressBar bar(175, 20);
    EXPECT_FLOAT_EQ(bar.background()->rectWidth(), 175.0f);
    EXPECT_FLOAT_EQ(bar.background()->cornerRadius(), 4.0f);
    EXPECT_EQ(bar.background()->color(), 0x555555u);
    EXPECT_FLOAT_EQ(bar.background()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar.bar()->x(), 4.0f);
    EXPECT_FLOAT_EQ(bar.bar()->y(), 4.0f);
    // The inset of 4 on both sides leaves 175 - 8 = 167 in width and 20 - 8 = 12 in height.
    EXPECT_FLOAT_EQ(bar.bar()->rectWidth(), 167.0f);
    EXPECT_FLOAT_EQ(bar.bar()->rectHeight(), 12.0f);
    EXPECT_EQ(bar.bar()->topColor(), 0x00EEEEu);
    EXPECT_EQ(bar.bar()->bottomColor(), 0x00AAAAu);
    EXPECT_FLOAT_EQ(bar.ratio(), 0.0f);
    EXPECT_FALSE(bar.bar()->visible());
}

TEST(ProgressBarTest, TheRatioIsClampedAndScalesTheBarFromTheLeft) {
    // NaN compares false with every number, so it needs its own row: it must end as 0.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}, {std::nanf(""), 0.0f}};
    // One bar goes through all the rows, so it must also come back: -1 hides it after a full bar,
    // and 1 shows it again.
    ProgressBar bar(175, 20);
    for (const auto& [set, shown] : cases) {
        bar.setRatio(set);
        EXPECT_FLOAT_EQ(bar.ratio(), shown) << set;
        EXPECT_FLOAT_EQ(bar.bar()->scaleX(), shown) << set;
        EXPECT_EQ(bar.bar()->visible(), shown > 0) << set;
        // The left edge stays at the inset whatever the scale, so the bar grows to the right.
        EXPECT_FLOAT_EQ(bar.bar()->x(), 4.0f);
    }
}

}  // namespace
}  // namespace talvane
