// Card strings, ranks and the pass card.
#include <gtest/gtest.h>

#include "playingcards/Card.hpp"

namespace talvane {

// Covers turning card strings into suit and number, printing cards back, their ranks, and the list
// that stands for a pass. Suits are numbered 0 to 3 for S, C, H and D, with 4 for jokers. A joker
// can carry a card it stands for, and a flag chooses whether that card or the joker itself is
// read.
TEST(CardTest, ParsesCardStrings) {
    struct Case {
        const char* str;
        bool behave;
        int32_t suit;
        int32_t number;
    };
    const Case cases[] = {
        {"S08", false, 0, 8}, {"s08", false, 0, 8},      {"X05", false, -1, 5},     {"D13", false, 3, 13},
        {"J01(S09)", true, 0, 9}, {"J01(S09)", false, 4, 1}, {"S09", true, 0, 9}, {"J02(h12)", true, 2, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(Card::getSuitFromCardStr(c.str, c.behave), c.suit);
        EXPECT_EQ(Card::getNumberFromCardStr(c.str, c.behave), c.number);
    }
    EXPECT_EQ(Card::getJokerBehaveCardStr("J01(S09)"), "S09");
    EXPECT_EQ(Card::getJokerBehaveCardStr("S09"), "");
}

TEST(CardTest, PrintsAndRanks) {
    Card joker = Card::createJokerBehaveCard(1, 13, 3);
    EXPECT_EQ(joker.print(), "J01(D13)");
    // Drops the card the joker stood for but keeps the joker itself.
    joker.reset();
    EXPECT_EQ(joker.print(), "J01");
    Card j2 = Card::createJokerBehaveCard(2, 8, 0);
    EXPECT_EQ(j2.getRank(true), 8);
    EXPECT_EQ(j2.getRank(false), 14);
    // Suit 4 ranks 14 whatever the number, above a king's 13.
    EXPECT_EQ(Card(1, 4).getRank(), 14);
    EXPECT_EQ(Card(2, 4).getRank(), 14);
    EXPECT_EQ(Card(1, 0).getRank(), 1);
    EXPECT_EQ(Card(13, 2).getRank(), 13);
    EXPECT_EQ(Card::getRankFromNumber(16), Card::CARD_RANK_INIT);
    EXPECT_EQ(Card::getRankFromNumber(-1), Card::CARD_RANK_INIT);
    EXPECT_EQ(Card::getCardString(7, 0, true), "♠07");
    EXPECT_EQ(Card(5, 1).toJSON(), "C05");
}

TEST(CardTest, PassCardIsOneSharedList) {
    const CardList& pass = Card::getPathCards();
    ASSERT_EQ(pass.size(), 1u);
    EXPECT_EQ(pass[0]->print(), "pass");
    EXPECT_FALSE(pass[0]->isJoker());
    EXPECT_TRUE(isPassList(pass));
    // Compares addresses: each call must return the same list, not an equal copy.
    EXPECT_EQ(&Card::getPathCards(), &pass);
    EXPECT_TRUE(Card::getCardStringArray({}).empty());
}

}  // namespace talvane
