// The playable-card lists: positions (table, hand, tunnel rule) and the groups each slot must hold.
#include "PositionFixture.hpp"

namespace talvane::test {

using S = std::vector<std::string>;

struct SearchCase {
    const char* name;
    S table;
    S hand;
    int32_t tType;
    S slot0, slot1, slot2;
};

class DiscardSearchTest : public PositionTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(DiscardSearchTest, Slots) {
    const SearchCase& c = GetParam();
    arrange(c.table, c.hand, c.tType);
    EXPECT_EQ(slot(0), c.slot0);
    EXPECT_EQ(slot(1), c.slot1);
    EXPECT_EQ(slot(2), c.slot2);
}

const S ACE_TO_7 = {"S01", "S02", "S03", "S04", "S05", "S06", "S07"};
const S SEVEN_TO_K = {"S07", "S08", "S09", "S10", "S11", "S12", "S13"};

INSTANTIATE_TEST_SUITE_P(
    Positions, DiscardSearchTest,
    ::testing::Values(
        SearchCase{"neighbours", {"S07"}, {"S05", "S06", "S08", "S09"}, 0, {"S06", "S08"}, {}, {}},
        SearchCase{"oneJoker", {"S07"}, {"S05", "S10", "J01"}, 0, {}, {"J01(S06) S05"}, {}},
        SearchCase{"twoJokers",
                   {"S07"},
                   {"S05", "S10", "J01", "J02"},
                   0,
                   {},
                   {"J01(S06) S05", "J02(S06) S05"},
                   {"J01(S08) J02(S09) S10"}},
        SearchCase{"jokerAbove", {"S07"}, {"S06", "S09", "J01"}, 0, {"S06"}, {"J01(S08) S09"}, {}},
        SearchCase{"jokerNeverStandsForAHeldCard", {"S07"}, {"S05", "S06", "J01"}, 0, {"S06"}, {}, {}},
        SearchCase{"leftTunnelOnly", ACE_TO_7, {"S08", "S12", "S13"}, 1, {"S13", "S13"}, {}, {}},
        SearchCase{"leftTunnelAndSeven", ACE_TO_7, {"S08", "S12", "S13"}, 2, {"S08", "S13", "S13"}, {}, {}},
        SearchCase{"rightTunnelJokerAce", SEVEN_TO_K, {"S02", "J01"}, 1, {}, {"J01(S01) S02", "J01(S01) S02"}, {}},
        SearchCase{"rightTunnelAce", SEVEN_TO_K, {"S01", "S02", "J01"}, 1, {"S01", "S01"}, {}, {}},
        SearchCase{"tunnelKeptWhenRuleOff", ACE_TO_7, {"S13"}, 0, {}, {}, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(PositionTest, TunnelMadeBeforeRuleOffStillCounts) {
    arrange(ACE_TO_7, {"S08", "S13"}, 2);
    Rule::i().set(Rule::TUNNEL_TYPE, 0);
    cm()->makeDiscardableCardsLists();
    EXPECT_EQ(slot(0), (S{"S08", "S13", "S13"}));
}

TEST_F(PositionTest, SelectionMatching) {
    arrange({"S07", "S08"}, {"S10", "J01"});
    CardList sel{card("S10"), card("J01")};
    auto exact = cm()->matchCardsFromDiscardableCardsLists(sel);
    ASSERT_TRUE(exact);
    EXPECT_EQ(CardManager::printCards(*exact), "J01(S09) S10");
    CardList partial{card("S10")};
    EXPECT_FALSE(cm()->matchCardsFromDiscardableCardsLists(partial));
    auto contained = cm()->matchCardsFromDiscardableCardsLists(partial, true);
    ASSERT_TRUE(contained);
    EXPECT_EQ(CardManager::printCards(*contained), "J01(S09) S10");
    // A card named twice is not the set {S10, J01}.
    CardList twice{card("S10"), card("S10")};
    EXPECT_FALSE(cm()->matchCardsFromDiscardableCardsLists(twice));
    // Playing the group puts the real Joker on the table as the 9.
    pm()->getCurrentPlayer()->setPlayerType(Player::TYPE_HUMAN);
    auto rec = send("discard", {pm()->getCurrentPlayer()->getId(), "S10 J01"});
    ASSERT_TRUE(rec.succeeded()) << rec.messages.back();
    EXPECT_EQ(card("J01")->print(), "J01(S09)");
    EXPECT_EQ(rec.engineState, "wait_discard_jb");
}

TEST_F(PositionTest, PassMatchesEvenWithNoLists) {
    arrange({"S07"}, {"H02"});
    EXPECT_TRUE(cm()->getDiscardableCardsLists().isNothing(0));
    auto m = cm()->matchCardsFromDiscardableCardsLists(Card::getPathCards());
    ASSERT_TRUE(m);
    EXPECT_TRUE(isPassList(*m));
}

TEST_F(PositionTest, SeedOneFirstTurn) {
    startGame(1);
    EXPECT_EQ(CardManager::printCards(seat(0)->getCards()), "H01 H03 D03 D05 D06 C08 D09 H10 D10 H13 D13");
    EXPECT_EQ(slot(0), (S{"D06", "C08"}));
    EXPECT_TRUE(slot(1).empty());
    EXPECT_TRUE(slot(2).empty());
}

}  // namespace talvane::test
