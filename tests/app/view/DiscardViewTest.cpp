// The table grid: slot positions by the suit order (Joker row above), showing Jokers in a card's slot,
// and the darkened gray state of grid cards.
#include <gtest/gtest.h>

#include "ViewFixture.hpp"
#include "game/view/DiscardView.hpp"

namespace talvane {
namespace {

std::shared_ptr<DiscardView> grid(const std::vector<int>& order) {
    auto g = std::make_shared<DiscardView>();
    g->createView(order, [](const std::string& n) { return testing::cardAssets().getTexture(n); });
    return g;
}

TEST(DiscardViewSlots, FollowTheSuitOrderWithTheJokerRowAbove) {
    struct Case {
        std::vector<int> order;
        const char* card;
        float x, y;
    };
    const std::vector<Case> cases{
        // Default order: spades, hearts, diamonds, clubs from the top.
        {{0, 2, 3, 1}, "S01", 20, 30},
        {{0, 2, 3, 1}, "S13", 500, 30},
        {{0, 2, 3, 1}, "H07", 260, 90},
        {{0, 2, 3, 1}, "D02", 60, 150},
        {{0, 2, 3, 1}, "C12", 460, 210},
        {{0, 2, 3, 1}, "J01", 20, -30},
        {{0, 2, 3, 1}, "J02", 60, -30},
        {{0, 2, 3, 1}, "J02(C09)", 340, 210},  // a Joker standing for a card takes its slot
        {{0, 2, 3, 1}, "J01(S01)", 20, 30},
        // Another order: clubs, diamonds, hearts, spades.
        {{1, 3, 2, 0}, "C01", 20, 30},
        {{1, 3, 2, 0}, "S13", 500, 210},
        {{1, 3, 2, 0}, "D05", 180, 90},
        // An order that is not four distinct suits falls back to the default one.
        {{0, 0, 3, 1}, "H07", 260, 90},
        {{}, "C12", 460, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        const Point p = grid(c.order)->getCardPosition(c.card);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST(DiscardViewSlots, GlobalPositionsFollowTheGridPlacement) {
    auto g = grid({0, 2, 3, 1});
    auto parent = std::make_shared<Sprite>();
    parent->addChild(g);
    g->setX(160);
    g->setY(167.2f);
    g->setScale(0.6f);
    // The pivot is the grid's centre (260, 120).
    const Point p = g->getCardPosition("S01", true);
    EXPECT_NEAR(p.x, 160 + (20 - 260) * 0.6f, 1e-3f);
    EXPECT_NEAR(p.y, 167.2f + (30 - 120) * 0.6f, 1e-3f);
}

TEST(DiscardViewCards, ShowPutsCardsOnTopAtTheirSlotsAndJokersAtTheirBehaveSlot) {
    auto g = grid({0, 2, 3, 1});
    g->showCard("J01", "H07");
    g->showCard("H07");
    auto joker = g->getCard("J01"), h7 = g->getCard("H07");
    EXPECT_TRUE(joker->isFaceUp());
    EXPECT_FLOAT_EQ(joker->x(), 260.0f);
    EXPECT_FLOAT_EQ(joker->y(), 90.0f);
    EXPECT_FLOAT_EQ(h7->x(), 260.0f);
    EXPECT_GT(g->getChildIndex(h7.get()),
              g->getChildIndex(joker.get()));  // the real card lies over the Joker
    EXPECT_EQ(g->getCard("J01(S05)"), joker);
    EXPECT_EQ(g->getCard("nope"), nullptr);

    g->showCard("J02");  // nobody took it: the row above the grid
    EXPECT_FLOAT_EQ(g->getCard("J02")->y(), -30.0f);
    g->reset();
    EXPECT_EQ(joker->parent(), nullptr);
    EXPECT_FALSE(joker->isFaceUp());
}

TEST(DiscardViewCards, GridCardsAreFortyBySixtyAndJokersUseTheLargeImages) {
    auto g = grid({0, 2, 3, 1});
    const auto tex = [](const std::shared_ptr<CardSmallView>& c, int i) {
        return std::static_pointer_cast<Image>(c->getChildAt(i))->texture();
    };
    auto& assets = testing::cardAssets();
    for (const char* s : {"S01", "D13", "J01", "J02"}) {
        SCOPED_TRACE(s);
        auto c = g->getCard(s);
        const Rectangle b = c->getBounds(c.get());
        EXPECT_NEAR(b.width * c->scaleX(), 40.0f, 0.01f);
        EXPECT_NEAR(b.height * c->scaleY(), 60.0f, 0.01f);
    }
    EXPECT_EQ(tex(g->getCard("D13"), 0), assets.getTexture("d13s"));
    EXPECT_EQ(tex(g->getCard("D13"), 1), assets.getTexture("b02s"));
    EXPECT_EQ(tex(g->getCard("D13"), 2), assets.getTexture("d13s"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tex(g->getCard("J02"), i), tex(g->getCard("J01"), i));
    EXPECT_EQ(tex(g->getCard("J02"), 2), assets.getTexture("J01GRAYMC"));
}

TEST(DiscardViewCards, GrayDarkensTheWholeCardUntilReset) {
    auto g = grid({0, 2, 3, 1});
    g->showCard("C04");
    g->setGray("C04", true);
    auto c = g->getCard("C04");
    EXPECT_TRUE(c->isGray());
    ASSERT_EQ(c->filters().size(), 1u);
    EXPECT_EQ(c->filters()[0], Filter::makeBrightness(-0.15f));
    g->setGray("C04", false);
    EXPECT_TRUE(c->filters().empty());
    g->setGray("C04", true);
    g->reset();
    EXPECT_FALSE(c->isGray());
    EXPECT_TRUE(c->filters().empty());
    g->setGray("zz", true);  // no card: nothing happens
}

}  // namespace
}  // namespace talvane
