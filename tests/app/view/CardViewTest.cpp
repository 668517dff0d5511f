// The large card views: creation a few per step, their images and gray faces, the deck pile and the
// lookups by card string.
#include <gtest/gtest.h>

#include "ViewFixture.hpp"
#include "game/view/CardView.hpp"

namespace talvane {
namespace {

using testing::FakeHost;

// Starts each test with the full set of cards already built; the test of the building itself uses
// its own host instead.
struct CardViews : ::testing::Test {
    void SetUp() override {
        // The juggler is shared by the whole process, so animations left by an earlier test would
        // run on into this one.
        Juggler::shared().clear();
        ASSERT_TRUE(host.buildCards());
    }
    // Runs before the host is destroyed, so no animation is left in the juggler once the cards are
    // gone.
    void TearDown() override { Juggler::shared().clear(); }
    CardViewManager& cards() { return *host.cards; }
    FakeHost host;
};

// Follows the building step by step: ten steps of five cards, one of four, one for the grid, and
// one more for the callback.
TEST(CardViewCreation, FivePerStepThenGridThenCallbackOneStepLater) {
    FakeHost host;
    int completions = 0;
    host.cards = std::make_unique<CardViewManager>(host, [&] { ++completions; });
    auto& m = *host.cards;
    EXPECT_TRUE(m.getCards().empty());  // nothing before the first step
    std::vector<std::size_t> counts;
    for (int i = 0; i < 11; ++i) {
        // The time is tiny on purpose: cards are counted per step of the clock, not by how much
        // time passes.
        host.clock.advance(0.001);
        counts.push_back(m.getCards().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 54}));
    EXPECT_EQ(m.getDiscardView(), nullptr);
    host.clock.advance(0.001);  // the step that finds the queue empty builds the grid
    ASSERT_NE(m.getDiscardView(), nullptr);
    EXPECT_EQ(m.getDiscardView()->parent(), host.layer.get());
    EXPECT_EQ(host.suitOrderQueries, 1);
    EXPECT_EQ(completions, 0);
    host.clock.advance(0.001);
    EXPECT_EQ(completions, 1);
    // More time must not run the callback a second time.
    host.clock.advance(0.01);
    EXPECT_EQ(completions, 1);

    std::vector<std::string> order;
    for (const auto& c : m.getCards())
        order.push_back(c->mCardStr);
    // Suits follow in the order S, C, H, D with 13 cards each, then the jokers. The index is 13 x
    // suit + number - 1, so D13 is at 39 + 12 = 51.
    EXPECT_EQ(order.front(), "S01");
    EXPECT_EQ(order[12], "S13");
    EXPECT_EQ(order[13], "C01");
    EXPECT_EQ(order[26], "H01");
    EXPECT_EQ(order[51], "D13");
    EXPECT_EQ(order[52], "J01");
    EXPECT_EQ(order[53], "J02");
}

TEST_F(CardViews, AreSixtyByNinetyFaceDownAndJokersShareTheirImages) {
    for (const auto& c : cards().getCards()) {
        SCOPED_TRACE(c->mCardStr);
        // Measured in the parent's space, so the card's own scale is part of the size.
        const Rectangle b = c->getBounds(c->parent());
        EXPECT_NEAR(b.width, 60.0f, 0.01f);
        EXPECT_NEAR(b.height, 90.0f, 0.01f);
        EXPECT_FALSE(c->isFaceUp());
        EXPECT_FALSE(c->isGray());
        // The children are face, back and gray face, in this order; the tests below reach them by
        // index.
        ASSERT_EQ(c->numChildren(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(std::static_pointer_cast<Image>(c->getChildAt(i))->texture(), nullptr);
    }
    const auto texOf = [](const std::shared_ptr<CardView>& c, int i) {
        return std::static_pointer_cast<Image>(c->getChildAt(i))->texture();
    };
    // The arguments are number and suit, and suit 4 stands for the jokers.
    auto j1 = cards().getCardView(1, 4), j2 = cards().getCardView(2, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texOf(j1, i), texOf(j2, i));
    auto s1 = cards().getCardView(1, 0);
    EXPECT_EQ(texOf(s1, 0), host.getTexture("S01MC"));
    EXPECT_EQ(texOf(s1, 1), host.getTexture("B02MC"));
    EXPECT_EQ(texOf(s1, 2), host.getTexture("S01GRAYMC"));
}

TEST_F(CardViews, GrayFaceReplacesTheFaceButNeverUncoversAFaceDownCard) {
    auto card = cards().getCardView(7, 2);
    auto face = card->getChildAt(0), back = card->getChildAt(1), gray = card->getChildAt(2);
    card->setFaceUp(true);
    card->setGray(true);
    EXPECT_TRUE(card->isGray());
    EXPECT_TRUE(gray->visible());
    EXPECT_FALSE(face->visible());
    EXPECT_FALSE(back->visible());

    card->setFaceUp(false);
    card->setGray(false);
    EXPECT_FALSE(card->isGray());
    EXPECT_TRUE(back->visible());  // the back lies over the face: still face down
    EXPECT_TRUE(face->visible());

    card->setFaceUp(true);
    card->setGray(true);
    card->setRotation(1.0f);
    card->setScale(0.2f);
    card->mJokerBehaveCardStr = "S09";
    card->reset();
    EXPECT_FALSE(card->isFaceUp());
    EXPECT_FALSE(card->isGray());
    EXPECT_FLOAT_EQ(card->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(card->scaleX(), card->getOrigScaleX());
    EXPECT_FALSE(card->mJokerBehaveCardStr.has_value());
}

TEST_F(CardViews, DeckPileTakesTheFirstCardsForTheJokerCount) {
    for (int jokers : {0, 1, 2}) {
        SCOPED_TRACE(jokers);
        // Clears the pile of the previous count, so the parents checked below come from this
        // layout alone.
        cards().reset();
        cards().layoutCards(jokers);
        // A joker outside the count stays off the table: with one joker, J01 is in the pile and
        // J02 is not.
        EXPECT_EQ(cards().getCardView(1, 4)->parent() == host.layer.get(), jokers >= 1);
        EXPECT_EQ(cards().getCardView(2, 4)->parent() == host.layer.get(), jokers >= 2);
        auto first = cards().getCardView(1, 0), last = cards().getCardView(13, 3);
        EXPECT_FLOAT_EQ(first->x(), 160.0f);
        EXPECT_FLOAT_EQ(first->y(), 0.43f * 440.0f);
        // D13 is the 52nd card, so it lies 51 steps of 0.08 to the right: 160 + 4.08 = 164.08.
        EXPECT_NEAR(last->x(), 160.0f + 0.08f * 51, 1e-4f);
        EXPECT_FLOAT_EQ(last->scaleX(), 0.9f * last->getOrigScaleX());
        // Later cards lie on top.
        EXPECT_GT(host.layer->getChildIndex(last.get()), host.layer->getChildIndex(first.get()));
    }
}

TEST_F(CardViews, ResetTakesEveryCardOffTheTable) {
    cards().layoutCards(2);
    auto c = cards().getCardView(5, 1);
    c->setFaceUp(true);
    // Puts a card on the discard view as well, since reset has to clear that along with the large
    // cards.
    cards().getDiscardView()->showCard("C05");
    cards().reset();
    for (const auto& v : cards().getCards())
        EXPECT_EQ(v->parent(), nullptr);
    EXPECT_FLOAT_EQ(c->x(), 0.0f);
    EXPECT_FALSE(c->isFaceUp());
    EXPECT_EQ(cards().getDiscardView()->getCard("C05")->parent(), nullptr);
}

TEST_F(CardViews, LookupsByStringAndIndex) {
    EXPECT_EQ(cards().getCardView(13, 3)->mCardStr, "D13");
    // Numbers run from 1 to 13 and suits from 0 to 4, with just two jokers. Anything outside gives
    // null rather than a wrong card.
    EXPECT_EQ(cards().getCardView(0, 0), nullptr);
    EXPECT_EQ(cards().getCardView(14, 0), nullptr);
    EXPECT_EQ(cards().getCardView(3, 4), nullptr);
    EXPECT_EQ(cards().getCardView(1, 5), nullptr);

    // A pass is a view too: one shared, invisible card without images, so callers get an object
    // and not null.
    auto pass = cards().getCardViewFromString("pass");
    EXPECT_EQ(pass, CardView::getPathCard());
    EXPECT_TRUE(pass->isPassCard());
    EXPECT_FALSE(pass->visible());
    EXPECT_EQ(pass->numChildren(), 0);

    // Unknown suit, number out of range, too short, a third joker and a small letter: all must
    // give null.
    for (const char* bad : {"", "X01", "S14", "S00", "S1", "J03", "s01"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(cards().getCardViewFromString(bad), nullptr);
    }

    // The first three characters decide; the behave card is recorded only when asked.
    auto joker = cards().getCardViewFromString("J02(S09)", true);
    EXPECT_EQ(joker->mCardStr, "J02");
    EXPECT_EQ(joker->mJokerBehaveCardStr, "S09");
    // The same view is handed out again, and a lookup without the flag wipes the behave card
    // recorded before.
    EXPECT_EQ(cards().getCardViewFromString("J02(S09)"), joker);
    EXPECT_FALSE(joker->mJokerBehaveCardStr.has_value());
    // Asked to record, but the string names no behave card, so none is set.
    EXPECT_FALSE(cards().getCardViewFromString("J01", true)->mJokerBehaveCardStr.has_value());

    // An empty list gives no value at all, not an empty list of views.
    EXPECT_FALSE(cards().getCardViewsFromStringArray({}).has_value());
    auto views = cards().getCardViewsFromStringArray({"H07", "J01(D03)", "C12"}, true);
    ASSERT_TRUE(views.has_value());
    ASSERT_EQ(views->size(), 3u);
    EXPECT_EQ((*views)[0]->mCardStr, "H07");
    EXPECT_EQ((*views)[1]->mJokerBehaveCardStr, "D03");
    EXPECT_EQ((*views)[2]->mCardStr, "C12");
}

TEST_F(CardViews, MoveTimelineRunsFromTheParamToItsTargets) {
    auto card = cards().getCardView(4, 0);
    CardAnimationParam p;
    p.mFromPosition = {10, 20};
    p.mToPosition = {110, 220};
    p.mFromScaleX = p.mFromScaleY = 0.5f;
    p.mToScaleX = p.mToScaleY = 1.0f;
    p.mToRotation = 0.5f;
    // Lasts 0.4 after a delay of 0.1, which makes the total of 0.5 checked below.
    auto tl = card->getMoveTimelineFromCardAnimationParam(p, 0.4, 0.1);
    EXPECT_EQ(tl->name(), "S04");
    EXPECT_FLOAT_EQ(card->x(), 10.0f);  // at the from-values at once
    EXPECT_FLOAT_EQ(card->scaleX(), 0.5f);
    EXPECT_NEAR(tl->duration(), 0.5, 1e-9);
    testing::runFrames(0.1);
    EXPECT_NEAR(card->x(), 10.0f, 1e-3f);  // still waiting out the delay
    // With the 0.1 already run this passes the end at 0.5, so the targets are reached exactly.
    testing::runFrames(0.5);
    EXPECT_FLOAT_EQ(card->x(), 110.0f);
    EXPECT_FLOAT_EQ(card->y(), 220.0f);
    EXPECT_FLOAT_EQ(card->rotation(), 0.5f);
    EXPECT_FLOAT_EQ(card->scaleY(), 1.0f);
}

}  // namespace
}  // namespace talvane
