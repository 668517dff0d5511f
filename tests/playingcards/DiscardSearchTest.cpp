// The playable-card lists: positions (table, hand, tunnel rule) and the groups each slot must hold.
#include "PositionFixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace talvane::test {

using S = std::vector<std::string>;

// One position and the lists it must give. name becomes the last part of the test's name, so it
// has to be unique and made of letters and digits. table and hand are card strings as arrange
// takes them, and tType is the tunnel rule in force.
struct SearchCase {
    const char* name;
    S table;
    S hand;
    int32_t tType;
    // The index is the number of Jokers a group uses. The lists are compared as whole vectors, so
    // the order of the groups and a group listed twice count as much as which cards are in them.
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

// Runs that reach from the 7 to one end of the suit. Under a rule type other than 0, arrange marks
// such a suit as a tunnel, which opens it from its far end: the king for this run, the ace for the
// next.
const S ACE_TO_7 = {"S01", "S02", "S03", "S04", "S05", "S06", "S07"};
const S SEVEN_TO_K = {"S07", "S08", "S09", "S10", "S11", "S12", "S13"};

// With S07 down, S05 is not listed beside S06 because the held 6 lies between. In "oneJoker" S05
// needs just the 6, so it lands in slot 1, while S10 needs both 8 and 9 and is left out. The
// tunnel cases show S13 twice; rule type 1 drops S08 on the 7 side and type 2 keeps it.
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

// The tunnel is laid under rule type 2, then the rule is switched off and the lists are rebuilt by
// hand. This differs from the case "tunnelKeptWhenRuleOff", where arrange runs with type 0 and
// marks no tunnel, so S13 has nothing to join.
TEST_F(PositionTest, TunnelMadeBeforeRuleOffStillCounts) {
    arrange(ACE_TO_7, {"S08", "S13"}, 2);
    Rule::i().set(Rule::TUNNEL_TYPE, 0);
    cm()->makeDiscardableCardsLists();
    EXPECT_EQ(slot(0), (S{"S08", "S13", "S13"}));
}

// The 9 is the one gap between S08 and S10, so the hand has a single group: J01 as the 9, then
// S10.
TEST_F(PositionTest, SelectionMatching) {
    arrange({"S07", "S08"}, {"S10", "J01"});
    CardList sel{card("S10"), card("J01")};
    // The selection names S10 first and the group lists the Joker first, so a match depends on the
    // set of cards and not on their order.
    auto exact = cm()->matchCardsFromDiscardableCardsLists(sel);
    ASSERT_TRUE(exact);
    EXPECT_EQ(CardManager::printCards(*exact), "J01(S09) S10");
    CardList partial{card("S10")};
    EXPECT_FALSE(cm()->matchCardsFromDiscardableCardsLists(partial));
    // With the second argument true, a group that merely contains the selection is enough; without
    // it the same lone S10 finds nothing.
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

// The lists as the rules state them, one card and one place at a time: each suit card of the hand (by number,
// then suit) with k Jokers joins the run from its base (a tunnel's far end, else the 7) when no card between
// is held and exactly the k places next to it are free; a tunnel group is listed twice.
std::vector<S> referenceLists(const CardManager& cm, const CardList& hand, int32_t tType) {
    std::vector<const Card*> jokers, cards;
    // Jokers are gathered by number and not in hand order, since the random test shuffles the hand
    // and the groups must still name J01 before J02.
    for (int32_t jn = 1; jn <= 2; ++jn)
        for (const Card* c : hand)
            if (c->isJoker() && c->getNumber() == jn) {
                jokers.push_back(c);
                break;
            }
    for (int32_t n = 1; n <= 13; ++n)
        for (int32_t su = 0; su < 4; ++su)
            for (const Card* c : hand)
                if (!c->isJoker() && c->getNumber() == n && c->getSuit() == su) cards.push_back(c);
    auto name = [](int32_t n, int32_t su) { return Card::getCardString(n, su); };
    // Walks from the base up to, but not including, the card. For S10 from base 7 with the 7 down
    // and k = 2, places 8 and 9 are free and within reach, so free ends at 2 and the card joins.
    // With k = 1 the free 8 is two places away and it is refused. When the card is the base itself
    // the loop does not run, so only k = 0 fits.
    auto joins = [&](int32_t n, int32_t su, int32_t k, int32_t base) {
        const int32_t table = cm.getDiscardedCardsBitTbls()[static_cast<size_t>(su)];
        int32_t free = 0;
        for (int32_t p = base; p != n; p += base > n ? -1 : 1) {
            // Tested before the table bit, so a held card between blocks the run even in the
            // overlapping positions where that card is also on the table.
            for (const Card* h : hand)
                if (!h->isJoker() && h->getSuit() == su && h->getNumber() == p) return false;
            if (!(table & (1 << p))) {
                // A free place farther than k from the card cannot be filled by k Jokers next to
                // it. As the places counted are all within k of the card, reaching k means that
                // every one of them is free.
                if (std::abs(p - n) > k) return false;
                ++free;
            }
        }
        return free == k;
    };
    // Joker behave numbers b1, b1 + 1, ...; the group's cards by number, ascending or not.
    auto groups = [&](int32_t n, int32_t su, int32_t k, int32_t b1, bool ascending) {
        std::vector<std::vector<std::pair<int32_t, std::string>>> out;
        auto withJokers = [&](std::vector<const Card*> js) {
            std::vector<std::pair<int32_t, std::string>> g{{n, name(n, su)}};
            for (size_t i = 0; i < js.size(); ++i) {
                const int32_t b = b1 + static_cast<int32_t>(i);
                g.push_back({b, js[i]->print() + "(" + name(b, su) + ")"});
            }
            // Puts the card nearest the base first and the suit card last: S05 below the 7 reads
            // "J01(S06) S05", and S10 above it reads "J01(S08) J02(S09) S10".
            std::stable_sort(g.begin(), g.end(), [ascending](const auto& x, const auto& y) {
                return ascending ? x.first < y.first : x.first > y.first;
            });
            out.push_back(g);
        };
        if (k == 0) withJokers({});
        // One Joker gives a group for each Joker held, in number order; two Jokers give a single
        // group, J01 on the lower number and J02 on the next.
        if (k == 1)
            for (const Card* j : jokers)
                withJokers({j});
        if (k == 2) withJokers(jokers);
        std::vector<std::string> texts;
        for (const auto& g : out) {
            std::string t;
            for (const auto& [rank, text] : g)
                t += (t.empty() ? "" : " ") + text;
            texts.push_back(t);
        }
        return texts;
    };
    std::vector<S> slots(3);
    // Slots beyond the number of Jokers held stay empty, because k stops at that number.
    for (int32_t k = 0; k <= static_cast<int32_t>(jokers.size()); ++k) {
        for (const Card* c : cards) {
            const int32_t n = c->getNumber(), su = c->getSuit();
            S found;
            if (cm.isTunnelRight(su) && joins(n, su, k, 1))
                found = groups(n, su, k, n - k, true);
            else if (!cm.isTunnelRight(su) && cm.isTunnelLeft(su) && joins(n, su, k, 13))
                found = groups(n, su, k, n + 1, false);
            if (!found.empty()) {
                // The whole set is repeated, not each group in turn: with both Jokers held, a
                // one-Joker tunnel card gives J01's group, J02's, then J01's and J02's again.
                for (int twice = 0; twice < 2; ++twice)
                    slots[k].insert(slots[k].end(), found.begin(), found.end());
                // A card that joins at the tunnel's far end is not listed again from the 7, even
                // if it would join there too.
                continue;
            }
            // Under this rule type a tunnel closes the 7 side of its suit, so a card that failed
            // from the far end has no other way in.
            if (cm.isTunnel(su) && tType == Rule::TUNNEL_TYPE_ON) continue;
            if (joins(n, su, k, 7)) {
                S seven = groups(n, su, k, n < 7 ? n + 1 : n - k, n > 7);
                slots[k].insert(slots[k].end(), seven.begin(), seven.end());
            }
        }
    }
    return slots;
}

TEST_F(PositionTest, RandomPositionsGiveTheListsOfTheRules) {
    // Tables around the 7 with stray cards, or any cards at all; hands off the table or overlapping it; any
    // tunnel state; each rule.
    startGame(1);
    Player* cur = pm()->getCurrentPlayer();
    // The fixed seed repeats the same positions on each run with the same library, so a failing
    // round can be found again by its number.
    std::mt19937 rng(20261224);
    for (int32_t round = 0; round < 3000; ++round) {
        const int32_t tType = static_cast<int32_t>(rng() % 3);
        Rule::i().set(Rule::TUNNEL_TYPE, tType);
        const bool anyTable = rng() % 4 == 0, overlap = anyTable && rng() % 2;
        for (size_t su = 0; su < 4; ++su) {
            int32_t b = 0;
            if (anyTable) {
                b = static_cast<int32_t>(rng() & CardManager::VALID_BITS);
            } else {
                // The draw runs from 0 to 7, so the bounds reach 0 and 14 before they are clamped
                // to 1 and 13. Runs that go all the way to an end thus come up twice as often as
                // any other length.
                const int32_t lo = std::max(1, 7 - static_cast<int32_t>(rng() % 8));
                const int32_t hi = std::min(13, 7 + static_cast<int32_t>(rng() % 8));
                for (int32_t x = lo; x <= hi; ++x)
                    b |= 1 << x;
                // Combining two draws leaves each bit set about one time in four, which gives a
                // few stray cards and not a half-full suit.
                if (rng() % 4 == 0) b |= static_cast<int32_t>(rng() & CardManager::VALID_BITS & rng());
            }
            cm()->getDiscardedCardsBitTbls()[su] = b;
            cm()->getTunnelLefts()[su] = rng() % 3 == 0 ? 1 + static_cast<int32_t>(rng() % 2) : 0;
            // A right tunnel is drawn only when the suit has no left one, so no suit has both. The
            // flags are set whatever the table holds, and they are either 1 or 2 when set.
            cm()->getTunnelRights()[su] =
                cm()->getTunnelLefts()[su] == 0 && rng() % 3 == 0 ? 1 + static_cast<int32_t>(rng() % 2) : 0;
        }
        cur->getCards().clear();
        for (size_t i = 0; i < 54; ++i) {
            Card* c = cm()->cardAt(i);
            const bool onTable =
                !c->isJoker() &&
                (cm()->getDiscardedCardsBitTbls()[static_cast<size_t>(c->getSuit())] & (1 << c->getNumber()));
            if ((overlap || !onTable) && rng() % 3 == 0) cur->getCards().push_back(c);
        }
        // Any order: the lists do not depend on it.
        std::shuffle(cur->getCards().begin(), cur->getCards().end(), rng);
        cm()->makeDiscardableCardsLists();
        const std::vector<S> want = referenceLists(*cm(), cur->getCards(), tType);
        for (size_t k = 0; k < 3; ++k)
            ASSERT_EQ(slot(k), want[k]) << "round " << round << ", slot " << k << ", hand "
                                        << CardManager::printCards(cur->getCards());
    }
}

// Pins the deal of seed 1, on which other tests rely when they play D06 as seat 0. D05 is missing
// from slot 0 because D06 is held, and with no Joker in the hand slots 1 and 2 must be empty.
TEST_F(PositionTest, SeedOneFirstTurn) {
    startGame(1);
    EXPECT_EQ(CardManager::printCards(seat(0)->getCards()), "H01 H03 D03 D05 D06 C08 D09 H10 D10 H13 D13");
    EXPECT_EQ(slot(0), (S{"D06", "C08"}));
    EXPECT_TRUE(slot(1).empty());
    EXPECT_TRUE(slot(2).empty());
}

}  // namespace talvane::test
