// Shuffle, deal, sort orders, moving cards to the table and tunnels.
#include "PositionFixture.hpp"
#include "common/Rand.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"

namespace talvane::test {

using DeckTest = PositionTest;

// Checks card handling at two levels: whole deals sent as engine commands, and single operations
// on positions set up with arrange(). Deals are made repeatable by a fixed seed, so exact hands
// and stock order can be compared. Discards are judged by the hand, the per-suit bit tables of
// cards on the table and the tunnel values of each side.
TEST_F(DeckTest, SeedOneDealsTheKnownHands) {
    ASSERT_TRUE(send("init").succeeded());
    auto rec = send("new", {"1"});
    auto reply = RecvDataNewGame::get(rec.recvData);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->seed, 1);
    EXPECT_EQ(reply->jokerNum, 1);
    // The hands print sorted by number, then by suit in the order S, C, H, D, with the joker last.
    // 53 cards over four seats leave one extra, here at the third seat.
    const char* hands[4] = {
        "H01 H03 D03 D05 D06 H07 D07 C08 D09 H10 D10 H13 D13",
        "S01 C01 D01 C02 S03 C03 C04 H06 H09 S10 C11 S12 S13",
        "S02 H02 D02 D04 C05 H05 S06 C06 S07 C07 C09 C10 H11 H12",
        "S04 H04 S05 S08 H08 D08 S09 S11 D11 C12 D12 C13 J01",
    };
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(CardManager::printCards(seat(i)->getCards()), hands[i]) << i;
    EXPECT_TRUE(cm()->getStockCards().empty());
}

TEST_F(DeckTest, SeedOneStockOrder) {
    // The stock order depends on the generator's state, so the seed has to be set right before the
    // shuffle.
    Rand::srand(1);
    cm()->initStockCards(1);
    const CardList& stock = cm()->getStockCards();
    ASSERT_EQ(stock.size(), 53u);
    EXPECT_EQ(CardManager::printCards(CardList(stock.begin(), stock.begin() + 4)), "S02 D01 D03 C13");
    EXPECT_EQ(CardManager::printCards(CardList(stock.end() - 2, stock.end())), "S09 D02");
}

TEST_F(DeckTest, DealSizesBySeatCount) {
    struct Case {
        int32_t seats, jokers;
        std::vector<size_t> sizes;
    };
    // Leftover cards do not simply go to the first seats: 54 cards for eight seats are 6 each and
    // 6 over, which go to the last six seats, while with three seats the two extras go to the
    // first and third.
    const Case cases[] = {
        {8, 2, {6, 6, 7, 7, 7, 7, 7, 7}},
        {2, 0, {26, 26}},
        {3, 1, {18, 17, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seats);
        resetStores();
        Setting::i().set(Setting::PLAYER_NUM, c.seats);
        Rule::i().set(Rule::JOKER_NUM, c.jokers);
        // Built only after the settings and rules of this case are in place.
        mEngine = makeEngine();
        ASSERT_TRUE(send("init").succeeded());
        ASSERT_TRUE(send("new", {"99"}).succeeded());
        ASSERT_EQ(pm()->getPlayersNum(), c.seats);
        for (int32_t i = 0; i < c.seats; ++i) EXPECT_EQ(seat(i)->getCards().size(), c.sizes[static_cast<size_t>(i)]);
    }
}

TEST_F(DeckTest, SortOrders) {
    // For sorting, a joker counts as the card it stands for, so these two act as S08 and S09 and
    // come before S10.
    Card j1 = Card::createJokerBehaveCard(1, 8, 0), j2 = Card::createJokerBehaveCard(2, 9, 0);
    CardList cards{&j1, card("S10"), &j2};
    CardManager::sortCards(cards, true);
    EXPECT_EQ(CardManager::printCards(cards), "J01(S08) J02(S09) S10");
    CardManager::sortCards(cards, false);
    EXPECT_EQ(CardManager::printCards(cards), "S10 J02(S09) J01(S08)");
    CardList bySuit{card("H05"), card("S13"), card("C05"), card("J01")};
    CardManager::sortCards(bySuit, true, true);
    EXPECT_EQ(CardManager::printCards(bySuit), "S13 C05 H05 J01");
    // When grouping by suit, the direction flag does not turn the suit order around: spades stay
    // first and the joker last.
    CardManager::sortCards(bySuit, false, true);
    EXPECT_EQ(CardManager::printCards(bySuit), "S13 C05 H05 J01");
    CardList byRank{card("H05"), card("J01"), card("S13"), card("C05")};
    CardManager::sortCards(byRank, false, false);
    EXPECT_EQ(CardManager::printCards(byRank), "J01 S13 C05 H05");
}

TEST_F(DeckTest, LookupsByString) {
    arrange({"S07"}, {"S08", "H02"});
    const CardList& hand = pm()->getCurrentPlayer()->getCards();
    // One card missing from the hand makes the whole lookup fail instead of returning a part.
    EXPECT_FALSE(CardManager::findCardsFromString("S08 S09", hand));
    auto pass = CardManager::findCardsFromString("pass", hand);
    ASSERT_TRUE(pass);
    EXPECT_TRUE(isPassList(*pass));
    // The result follows the order of the string, not that of the hand.
    EXPECT_EQ(CardManager::printCards(*CardManager::findCardsFromString("H02 S08", hand)), "H02 S08");
    EXPECT_FALSE(CardManager::findCardsFromString("", hand));
    EXPECT_FALSE(CardManager::findCardsFromString("S8", hand));
    EXPECT_EQ(CardManager::findCardFromString("J01(S09)", cm()->getAllCards()), card("J01"));
    EXPECT_FALSE(cm()->findCardsFromStringArray({"S01", "X99"}));
    // The flag skips unknown strings, leaving only S01.
    EXPECT_EQ(cm()->findCardsFromStringArray({"S01", "X99"}, true)->size(), 1u);
}

TEST_F(DeckTest, DoDiscardRefusesWithoutChange) {
    arrange({"S07"}, {"S08", "S09"});
    Player* cur = pm()->getCurrentPlayer();
    CardList notHeld{card("H02")};
    // The same card given twice must be refused although the hand does hold it once.
    CardList twice{card("S08"), card("S08")};
    CardList empty;
    EXPECT_FALSE(cm()->doDiscard(notHeld, cur->getCards()));
    EXPECT_FALSE(cm()->doDiscard(twice, cur->getCards()));
    EXPECT_FALSE(cm()->doDiscard(empty, cur->getCards()));
    CardList pass = Card::getPathCards();
    EXPECT_FALSE(cm()->doDiscard(pass, cur->getCards()));
    EXPECT_EQ(cur->getCards().size(), 2u);
    // Bit n stands for number n, so only the S07 placed by arrange() is set.
    EXPECT_EQ(cm()->getDiscardedCardsBitTbls()[0], 1 << 7);
}

TEST_F(DeckTest, TunnelValuesGrowAndNeverSwitchSides) {
    arrange({"S02", "S03", "S04", "S05", "S06", "S07"}, {"S01", "S08", "S09", "H02"}, 1);
    cm()->getTunnelLefts() = {0, 0, 0, 0};
    Player* cur = pm()->getCurrentPlayer();
    CardList ace{card("S01")};
    // The ace completes spades 1 to 7, which opens the left tunnel with value 1.
    ASSERT_TRUE(cur->doDiscard(ace));
    EXPECT_EQ(cm()->getTunnelLefts()[0], 1);
    CardList other{card("H02")};
    // A discard in another suit still raises the open spade tunnel by one.
    ASSERT_TRUE(cur->doDiscard(other));
    EXPECT_EQ(cm()->getTunnelLefts()[0], 2);
    for (int n = 8; n <= 13; ++n) cm()->getDiscardedCardsBitTbls()[0] |= 1 << n;
    CardList eight{card("S08")};
    // Bit 8 is taken out again so that discarding S08 is the move that completes 8 to 13. The
    // right side must stay 0 because spades already have a left tunnel.
    cm()->getDiscardedCardsBitTbls()[0] &= ~(1 << 8);
    ASSERT_TRUE(cur->doDiscard(eight));
    EXPECT_EQ(cm()->getTunnelRights()[0], 0);
}

TEST_F(DeckTest, TunnelRuleOffMakesNoneAndKeepsOld) {
    arrange({"S02", "S03", "S04", "S05", "S06", "S07", "H02", "H03", "H04", "H05", "H06", "H07"},
            {"S01", "H01"}, 0);
    // A value already present for hearts. With the rule off, a discard neither raises nor clears
    // it, and the completed spade run opens nothing.
    cm()->getTunnelLefts()[2] = 2;
    Player* cur = pm()->getCurrentPlayer();
    CardList ace{card("S01")};
    ASSERT_TRUE(cur->doDiscard(ace));
    EXPECT_EQ(cm()->getTunnelLefts()[0], 0);
    EXPECT_EQ(cm()->getTunnelLefts()[2], 2);
}

}  // namespace talvane::test
