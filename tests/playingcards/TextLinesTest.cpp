// TextLines: lines kept in one buffer read back as strings, across growth, copies and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playingcards/json/TextLines.hpp"

namespace talvane::test {

using S = std::vector<std::string>;

TEST(TextLinesTest, LinesReadBackAcrossGrowthAndLaterAdditions) {
    TextLines t;
    S expected;
    // Enough text to grow the buffer several times; an empty line and one with a line break inside.
    for (int i = 0; i < 300; ++i) {
        std::string line = i % 50 == 0 ? "" : "line " + std::to_string(i) + (i % 7 ? "" : "\nsecond part");
        t.push_back(line);
        expected.push_back(line);
        if (i == 10) {
            // Strings read now stay right when more lines follow.
            EXPECT_EQ(t.lines(), S(expected.begin(), expected.end()));
            EXPECT_EQ(t.back(), "line 10");
        }
    }
    EXPECT_EQ(t, expected);
    EXPECT_EQ(t.size(), expected.size());
    EXPECT_EQ(t.view(7), "line 7\nsecond part");
    EXPECT_EQ(t[299], "line 299");
    EXPECT_EQ(S(t.begin(), t.end()), expected);
    t.clear();
    EXPECT_TRUE(t.empty());
    t.push_back("again");
    EXPECT_EQ(t, (S{"again"}));
}

TEST(TextLinesTest, CopiesAreIndependentAndMovedFromLinesAreEmptyAndUsable) {
    TextLines a{"one", "two"};
    TextLines copy = a;
    copy.push_back("three");
    EXPECT_EQ(a, (S{"one", "two"}));
    EXPECT_EQ(copy, (S{"one", "two", "three"}));
    copy = a;
    EXPECT_EQ(copy, a);

    TextLines moved = std::move(a);
    EXPECT_EQ(moved, (S{"one", "two"}));
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    a.push_back("after the move");
    EXPECT_EQ(a, (S{"after the move"}));
    TextLines target{"x"};
    target = std::move(moved);
    EXPECT_EQ(target, (S{"one", "two"}));
    moved.push_back("y");  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved, (S{"y"}));
}

}  // namespace talvane::test
