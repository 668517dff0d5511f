// Seats: the layout tables for two to eight seats, the hand arc and its overlap, the deal sweeps and their
// timing, labels, the turn, raising and lowering cards and finding the touched card.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ViewFixture.hpp"
#include "common/SoundManager.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"

namespace talvane {
namespace {

using testing::FakeHost;
using testing::seatRecords;
constexpr float PI = std::numbers::pi_v<float>;
using Side = PlayerViewLayout::Side;

// Each row lists seats in the order calcPlaces must return them: the bottom seat first, then
// clockwise on screen, up the left side, across the top from left to right, and down the right
// side. The seat index therefore decides where a player sits, so reordering a row moves players.
TEST(SeatLayout, PlacesAndScalesForTwoToEightSeats) {
    struct Seat {
        Side side;
        // Left seats use x = 0 and right seats x = 1, so their origins lie exactly on the area's
        // side edges.
        float x, y, scale;  // x, y as fractions of the area
    };
    const Seat bottom{Side::BOTTOM, 0.5f, 0.76f, 0.905f};
    const std::vector<std::vector<Seat>> table{
        /*2*/ {bottom, {Side::TOP, 0.5f, 0.03f, 0.6f}},
        /*3*/ {bottom, {Side::LEFT, 0, 0.37f, 0.6f}, {Side::TOP, 0.5f, 0.03f, 0.6f}},
        /*4*/
        {bottom,
         {Side::TOP, 0.1875f, 0.03f, 0.468f},
         {Side::TOP, 0.5f, 0.03f, 0.468f},
         {Side::TOP, 0.8125f, 0.03f, 0.468f}},
        /*5*/
        {bottom,
         {Side::TOP, 0.125f, 0.03f, 0.42f},
         {Side::TOP, 0.375f, 0.03f, 0.42f},
         {Side::TOP, 0.625f, 0.03f, 0.42f},
         {Side::TOP, 0.875f, 0.03f, 0.42f}},
        /*6*/
        {bottom,
         {Side::LEFT, 0, 0.50333f, 0.48f},
         {Side::LEFT, 0, 0.23667f, 0.48f},
         {Side::TOP, 0.5f, 0.03f, 0.6f},
         {Side::RIGHT, 1, 0.23667f, 0.48f},
         {Side::RIGHT, 1, 0.50333f, 0.48f}},
        /*7*/
        {bottom,
         {Side::LEFT, 0, 0.50333f, 0.48f},
         {Side::LEFT, 0, 0.23667f, 0.48f},
         {Side::TOP, 0.3f, 0.03f, 0.54f},
         {Side::TOP, 0.7f, 0.03f, 0.54f},
         {Side::RIGHT, 1, 0.23667f, 0.48f},
         {Side::RIGHT, 1, 0.50333f, 0.48f}},
        /*8*/
        {bottom,
         {Side::LEFT, 0, 0.50333f, 0.48f},
         {Side::LEFT, 0, 0.23667f, 0.48f},
         {Side::TOP, 0.1875f, 0.03f, 0.468f},
         {Side::TOP, 0.5f, 0.03f, 0.468f},
         {Side::TOP, 0.8125f, 0.03f, 0.468f},
         {Side::RIGHT, 1, 0.23667f, 0.48f},
         {Side::RIGHT, 1, 0.50333f, 0.48f}},
    };
    // The fractions are scaled by this area: the first top seat of four lands at 0.1875 x 320 = 60
    // and 0.03 x 440 = 13.2, the bottom seat at 160 and 334.4.
    const float w = 320, h = 440;
    for (std::size_t n = 2; n <= 8; ++n) {
        const auto places = PlayerViewLayout::calcPlaces(static_cast<int>(n), w, h);
        // The table has no rows for zero or one seat, so the row for n seats is n - 2.
        const auto& want = table[n - 2];
        ASSERT_EQ(places.size(), n);
        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(::testing::Message() << n << " seats, seat " << k);
            EXPECT_EQ(places[k].side, want[k].side);
            EXPECT_NEAR(places[k].x, want[k].x * w, 0.01f);
            EXPECT_NEAR(places[k].y, want[k].y * h, 0.01f);
            EXPECT_NEAR(places[k].scale, want[k].scale, 1e-5f);
            EXPECT_FLOAT_EQ(places[k].rotation, PlayerViewLayout::sideRotation(want[k].side));
        }
    }
    // Seat counts outside two to eight give an empty list, so a caller must not index the result
    // unchecked.
    EXPECT_TRUE(PlayerViewLayout::calcPlaces(1, w, h).empty());
    EXPECT_TRUE(PlayerViewLayout::calcPlaces(9, w, h).empty());
    // The loop above compares rotations with sideRotation itself, so these literals are what pin
    // the signs: left seats turn by a positive quarter, right seats by a negative one.
    EXPECT_FLOAT_EQ(PlayerViewLayout::sideRotation(Side::LEFT), PI / 2);
    EXPECT_FLOAT_EQ(PlayerViewLayout::sideRotation(Side::RIGHT), -PI / 2);
}

// The factor sets the step between neighbouring cards, as the arc test below multiplies it into
// its spacing: a smaller value packs the cards closer. It falls from 0.625 for a single card to
// 0.1569 for 27.
TEST(SeatHand, OverlapShrinksWithTheHandSize) {
    for (auto [n, k] : std::vector<std::pair<int, float>>{
             {13, 0.325f}, {14, 0.3f}, {19, 0.22f}, {20, 0.194f}, {1, 0.625f}, {27, 0.1569f}}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(PlayerView::calcOverlap(n), k, 1e-5f);
    }
}

TEST(SeatHand, FansOnAnArcHighestInTheMiddleAndTiltedOutward) {
    // A lone card has no spread, so it sits at the seat's origin without tilt.
    const auto one = PlayerView::calcHandPlace(0, 1, 0.6f, false);
    EXPECT_NEAR(one.x, 0, 1e-4f);
    EXPECT_NEAR(one.y, 0, 1e-4f);
    EXPECT_NEAR(one.rotation, 0, 1e-6f);

    const int n = 13;
    const float c = 0.905f;
    // Straight step on the human seat: 60 c x 0.325 x 1.1.
    const float d = 60 * c * 0.325f * 1.1f;
    // Thirteen cards leave twelve gaps, so the row is centred by starting half its length to the
    // left. With d = 60 x 0.905 x 0.325 x 1.1, about 19.41, x0 is about -116.5.
    const float x0 = -(d * (n - 1)) / 2;
    const auto first = PlayerView::calcHandPlace(0, n, c, true);
    // The straight position becomes an angle seen from 250 units away, then a point on an ellipse
    // with half-axes 312.5 and 175. For x0 = -116.5 theta is about 2.007, which gives x about
    // -132, y about 16.4 and a tilt of about -0.436. Passing both arguments to atan2 keeps angles
    // left of the middle above PI / 2, which makes their tilt negative.
    const float theta = std::atan2(250.0f, x0);
    EXPECT_NEAR(first.x, std::cos(theta) * 312.5f, 1e-3f);
    EXPECT_NEAR(first.y, 175 - std::sin(theta) * 175, 1e-3f);
    EXPECT_NEAR(first.rotation, PI / 2 - theta, 1e-5f);
    const auto last = PlayerView::calcHandPlace(n - 1, n, c, true);
    // Index 6 is the exact middle of 13 cards: its straight x is 0, theta is PI / 2 and so y is 0.
    const auto middle = PlayerView::calcHandPlace(6, n, c, true);
    EXPECT_NEAR(last.x, -first.x, 1e-3f);
    EXPECT_NEAR(last.rotation, -first.rotation, 1e-5f);
    EXPECT_LT(first.rotation, 0);  // the left end leans left
    EXPECT_NEAR(middle.y, 0, 1e-3f);
    // y grows downward, so a positive y at the end means it hangs lower than the middle card.
    EXPECT_GT(first.y, 0);
    // The human's fan is wider than a computer's at the same scale.
    EXPECT_LT(first.x, PlayerView::calcHandPlace(0, n, c, false).x);
}

// The second argument is the human flag, as the label test further down passes it. With four seats
// the human's offset is 1.5 times as far left (-81 to -121.5) and 0.8 times as far up (-72 to
// -57.6) as a computer's.
TEST(SeatLabel, OffsetsByCountAndMirroring) {
    EXPECT_EQ(PlayerView::infoViewOffset(4, false), (Point{-81, -72}));
    EXPECT_NEAR(PlayerView::infoViewOffset(4, true).x, -121.5f, 1e-4f);
    EXPECT_NEAR(PlayerView::infoViewOffset(4, true).y, -57.6f, 1e-4f);
    EXPECT_EQ(PlayerView::infoViewOffset(5, false), (Point{-54, -81}));
    EXPECT_NEAR(PlayerView::infoViewOffset(7, true).x, -126, 1e-4f);
    EXPECT_NEAR(PlayerView::infoViewOffset(7, true).y, -53.55f, 1e-4f);
    EXPECT_NEAR(PlayerView::infoViewOffset(8, true).x, -94.5f, 1e-4f);
}

TEST(SeatRanks, ColoursOfTheRankTexts) {
    EXPECT_EQ(PlayerViewManager::getRankColor("１位"), 0xFFFF00u);
    EXPECT_EQ(PlayerViewManager::getRankColor("２位"), 0xFFD700u);
    EXPECT_EQ(PlayerViewManager::getRankColor("ドン２"), 0xFFA500u);
    EXPECT_EQ(PlayerViewManager::getRankColor("最下位"), 0xFF0000u);
    EXPECT_EQ(PlayerViewManager::getRankColor("ふつう"), 0xFFFFFFu);
    // The digit here is ASCII, while the matching texts above use full-width digits. The
    // comparison is exact, so this one gets the same white as an unknown rank.
    EXPECT_EQ(PlayerViewManager::getRankColor("1位"), 0xFFFFFFu);
}

// A table with its card views built and a deck pile stacked.
struct Table : ::testing::Test {
    // The juggler and the sound manager are shared by the whole process, so anything an earlier
    // test left there is removed before this one starts. The recorder goes in before the cards are
    // built, and a failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        Juggler::shared().clear();
        SoundManager::reset();
        audio = std::make_shared<RecordingAudioOutput>();
        SoundManager::setOutput(audio);
        ASSERT_TRUE(host.buildCards());
        host.cards->layoutCards(2);
    }
    // This runs before the fixture's members are destroyed, so no pending animation or sound
    // output stays registered in the shared objects once the host and seats are gone.
    void TearDown() override {
        Juggler::shared().clear();
        SoundManager::setOutput(nullptr);
        SoundManager::reset();
    }
    std::vector<std::string> hand(const std::vector<std::string>& strs) { return strs; }
    // The count runs over every start recorded since SetUp and is not cleared between calls, so a
    // test compares running totals. Each path that matches adds one through the bool.
    int fanSounds() const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.path.find("cardFan1.mp3") != std::string::npos;
        return n;
    }
    // The host must be declared before the seats: members are built in this order and destroyed in
    // reverse, and the seat manager is constructed from the host.
    FakeHost host;
    PlayerViewManager seats{host};
    std::shared_ptr<RecordingAudioOutput> audio;
};

// The records carry ids 0 to 3 with the human at 2, so the list starts there and wraps round: 2,
// 3, 0, 1. Ids and list indexes differ from then on.
TEST_F(Table, SeatsAreRotatedSoTheHumanComesFirstInCyclicOrder) {
    auto records = seatRecords({{}, {}, {}, {}}, 2);
    seats.createPlayers(records);
    std::vector<int> ids;
    for (const auto& p : seats.getPlayers())
        ids.push_back(p->mId);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(seats.getHumanPlayer()->mId, 2);
    // Id 0 sits at index 2 and index 3 holds id 1. Unknown ids and indexes give -1, or nullptr
    // when a view is asked for.
    EXPECT_EQ(seats.getPlayerIdxById(0), 2);
    EXPECT_EQ(seats.getPlayerIdxById(-1), -1);
    EXPECT_EQ(seats.getPlayerIdxById(7), -1);
    EXPECT_EQ(seats.getPlayerById(-1), nullptr);
    EXPECT_EQ(seats.getPlayerIdByIdx(3), 1);
    EXPECT_EQ(seats.getPlayerIdByIdx(4), -1);
    // Screen order is also drawing order on the layer; the computer after the human sits top left.
    const auto& p = seats.getPlayers();
    EXPECT_LT(host.layer->getChildIndex(p[0].get()), host.layer->getChildIndex(p[3].get()));
    EXPECT_NEAR(p[1]->x(), 0.1875f * 320, 0.01f);
    EXPECT_FLOAT_EQ(p[1]->rotation(), PI);

    // A smaller table reuses seats by position and drops the rest from the layer.
    auto dropped = p[3];
    // The copy in dropped keeps the fourth view alive after the manager lets go of it, so its
    // parent can still be checked.
    seats.createPlayers(seatRecords({{}, {}}, 0));
    EXPECT_EQ(seats.getPlayersNum(), 2);
    EXPECT_EQ(dropped->parent(), nullptr);
    EXPECT_NEAR(seats.getPlayers()[1]->x(), 160, 0.01f);  // two seats: the computer alone at the top centre
    EXPECT_FLOAT_EQ(seats.getPlayers()[1]->scaleX(), 0.6f);

    seats.createPlayers({});  // ignored
    EXPECT_EQ(seats.getPlayersNum(), 2);
}

// The hands are uneven on purpose of the order check: the second seat has only two cards, so the
// third sweep passes it by and eight moves remain. The last one starts at 1.5 + 7 x 0.02 = 1.64 s.
TEST_F(Table, DealSweepsStartWithTheHumanAndLabelsShowAfterTheLastCard) {
    auto records = seatRecords({{"S01", "S02", "S03"}, {"H01", "H02"}, {"D01", "D02", "D03"}}, 0);
    seats.createPlayers(records);
    bool done = false;
    seats.deal(records, [&] { done = true; });
    const auto& p = seats.getPlayers();
    // No frame has run yet, so these hold as soon as deal returns: the human's cards are already
    // face up, the computers' are not, and the cards already belong to their seats.
    EXPECT_TRUE(p[0]->getCards()[0]->isFaceUp());
    EXPECT_FALSE(p[1]->getCards()[0]->isFaceUp());
    EXPECT_EQ(p[0]->getCards()[0]->parent(), p[0].get());

    // Sweep order: S01 H01 D01 S02 H02 D02 S03 D03, 0.02 s apart from 1.5 s; each move takes 0.25 s.
    auto s01 = host.cards->getCardViewFromString("S01");
    auto d03 = host.cards->getCardViewFromString("D03");
    // The start point is read after deal, because deal moves the card under its seat and its
    // coordinates are then in the seat's space.
    const Point s01Start{s01->x(), s01->y()};
    testing::runFrames(1.49);
    EXPECT_EQ((Point{s01->x(), s01->y()}), s01Start);
    EXPECT_EQ(fanSounds(), 0);
    testing::runFrames(0.03);
    EXPECT_NE((Point{s01->x(), s01->y()}), s01Start);
    // The clock is now at 1.68 s, past the start of all eight moves, yet only three sounds have
    // begun: the fan sound does not play for each card.
    testing::runFrames(0.16);
    EXPECT_EQ(fanSounds(), 3);
    EXPECT_FALSE(p[0]->mPlayerInfoView->visible());
    // D03 is the eighth move: it starts at 1.64 s and lands at 1.89 s.
    testing::runFrames(1.88 - 1.68);
    EXPECT_FALSE(done);
    EXPECT_FALSE(p[2]->mPlayerInfoView->visible());
    // This goes from 1.88 s to 1.93 s, across the landing at 1.89 s. The callback and all labels
    // wait for that last landing, even for seats whose own cards arrived earlier.
    testing::runFrames(0.05);
    EXPECT_TRUE(done);
    for (const auto& seat : p)
        EXPECT_TRUE(seat->mPlayerInfoView->visible());
    EXPECT_FLOAT_EQ(d03->x(), d03->mUnSelectedX);
    EXPECT_FLOAT_EQ(d03->scaleX(), d03->getOrigScaleX());
    // The middle card of a three-card hand sits at the seat's origin.
    auto s02 = host.cards->getCardViewFromString("S02");
    EXPECT_NEAR(s02->x(), 0, 1e-3f);
    EXPECT_NEAR(s02->rotation(), 0, 1e-5f);
}

// No frames run here, so the checks see the state deal leaves before the first movement. Without
// the conversion into the seat's space, cards would jump when they change parent.
TEST_F(Table, DealKeepsEachCardWhereItWasOnScreen) {
    auto records = seatRecords({{"C05"}, {"C06"}, {"C07"}, {"C08"}}, 0);
    seats.createPlayers(records);
    auto card = host.cards->getCardViewFromString("C07");
    const Point before = card->localToGlobal(Point{0, 0});
    const float screenScale = card->scaleX();
    seats.deal(records);
    const auto* seat = seats.getPlayers()[2].get();
    EXPECT_EQ(card->parent(), seat);
    const Point after = card->localToGlobal(Point{0, 0});
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // The third of four seats is scaled by 0.468 and turned by PI, so the card's own scale is
    // divided by 0.468 and its rotation is -PI to cancel the seat's.
    EXPECT_NEAR(card->scaleX() * seat->scaleX(), screenScale, 1e-5f);
    EXPECT_NEAR(card->rotation(), -PI, 1e-5f);
}

TEST_F(Table, LabelsReadUprightAndTopSeatsMirrorOnlyUpToSixSeats) {
    for (int n : {4, 6, 7, 8}) {
        SCOPED_TRACE(n);
        seats.reset();
        std::vector<std::vector<std::string>> hands(n);
        seats.createPlayers(seatRecords(hands, 0));
        // Each seat's own placing (the manager then moves labels that would cover each other).
        for (const auto& seat : seats.getPlayers())
            seat->showPlayerViewInfo(n);
        for (const auto& seat : seats.getPlayers()) {
            const auto& info = *seat->mPlayerInfoView;
            EXPECT_TRUE(info.visible());
            // The remainder folds whole turns away, so a sum of 2 PI counts as upright just like
            // 0.
            EXPECT_NEAR(std::remainder(info.rotation() + seat->rotation(), 2 * PI), 0, 1e-5f);
            EXPECT_NEAR(info.scaleX() * seat->scaleX(), 1, 1e-5f);
            const Point base = PlayerView::infoViewOffset(n, seat->isHuman());
            float wantX = base.x, wantY = base.y;
            // A rotation of -PI / 2 marks a right seat, whose label is mirrored in x and set 1.15
            // times as far in y. The next case takes a half turn of either sign as a top seat and
            // mirrors x only: with four seats a computer's (-81, -72) becomes (81, -72). From
            // seven seats on, top labels keep the plain offset.
            if (std::fabs(seat->rotation() + PI / 2) < 1e-4f) {
                wantX = -base.x;
                wantY = base.y * 1.15f;
            } else if (std::fabs(std::fabs(seat->rotation()) - PI) < 1e-4f && n < 7) {
                wantX = -base.x;
            }
            EXPECT_NEAR(info.x(), wantX, 1e-3f);
            if (seat->isHuman()) {
                // Raised as far as a raised card needs (never lower than its place).
                EXPECT_LE(info.y(), wantY + 1e-3f);
            } else {
                EXPECT_NEAR(info.y(), wantY, 1e-3f);
            }
        }
    }
}

TEST_F(Table, TurnGlowsOneSeatAndStylesItsLabel) {
    seats.createPlayers(seatRecords({{}, {}, {}, {}}, 0));
    seats.setTurn(2);
    ASSERT_NE(seats.getCurrentPlayerView(), nullptr);
    EXPECT_EQ(seats.getCurrentPlayerView()->mId, 2);
    for (const auto& seat : seats.getPlayers()) {
        const bool current = seat->mId == 2;
        EXPECT_EQ(seat->hasGlow(), current);
        EXPECT_EQ(seat->mPlayerInfoView->nameField()->color(), current ? 0xFFFF00u : 0xFFFFFFu);
        EXPECT_FLOAT_EQ(seat->mPlayerInfoView->nameField()->fontSize(), current ? 12.0f : 11.0f);
    }
    // An id without a seat leaves no current player instead of keeping the previous one.
    seats.setTurn(9);
    EXPECT_EQ(seats.getCurrentPlayerView(), nullptr);
    // A valid turn is set again first, so that reset has a current player and a glow to remove.
    seats.setTurn(1);
    seats.reset();
    EXPECT_EQ(seats.getCurrentPlayerView(), nullptr);
    for (const auto& seat : seats.getPlayers())
        EXPECT_FALSE(seat->hasGlow());
}

TEST_F(Table, PassCountAndLabelTexts) {
    auto records = seatRecords({{}, {}}, 0);
    // The count is put in the record before the seats are created, so the label must show it from
    // the start, without an update call.
    records[1].passCounter = 2;
    seats.createPlayers(records);
    const auto& info = *seats.getPlayers()[1]->mPlayerInfoView;
    EXPECT_EQ(info.nameField()->text(), "CPU1");
    EXPECT_EQ(info.passField()->text(), "パス:2回");
    EXPECT_NEAR(info.passField()->y(), 0.8f * info.nameField()->height(), 1e-4f);
    seats.getPlayers()[1]->updatePassCounter(3);
    EXPECT_EQ(seats.getPlayers()[1]->mPassCounter, 3);
    EXPECT_EQ(info.passField()->text(), "パス:3回");
}

// A table whose deal has already finished, with thirteen cards for the human and one for each
// computer. The base SetUp must run first, since dealing needs the card views it builds.
struct DealtTable : Table {
    void SetUp() override {
        Table::SetUp();
        records = seatRecords(
            {{"S01", "S02", "S03", "S04", "S05", "S06", "S07", "H01", "H02", "H03", "H04", "H05", "H06"},
             {"D01"},
             {"D02"},
             {"D03"}},
            0);
        seats.createPlayers(records);
        seats.deal(records);
        // Forcing the animations to their end skips the 1.5 s wait and the flights, so every test
        // starts with the cards at rest.
        host.animation->completeForce(true);
        human = seats.getHumanPlayer();
    }
    std::vector<PlayerPublicView> records;
    std::shared_ptr<PlayerView> human;
};

TEST_F(DealtTable, SelectRaisesAndUnselectLowersUnlessInputIsDisabled) {
    auto card = human->getCards()[3];
    const float restX = card->x(), restY = card->y(), rot = card->rotation();
    EXPECT_LT(card->mSelectedY, restY);
    EXPECT_NEAR(card->mSelectedY, restY - 0.24f * 90, 1e-3f);
    seats.selectCardAnimation(card);
    testing::runFrames(0.11);
    EXPECT_LT(card->y(), restY);
    EXPECT_GT(card->y(), card->mSelectedY);
    testing::runFrames(0.12);
    EXPECT_FLOAT_EQ(card->x(), card->mSelectedX);
    EXPECT_FLOAT_EQ(card->y(), card->mSelectedY);
    EXPECT_FLOAT_EQ(card->rotation(), rot);

    host.inputType = HumanInputType::Disabled;
    seats.unSelectCardsAnimation(card);
    testing::runFrames(0.3);
    EXPECT_FLOAT_EQ(card->y(), card->mSelectedY);

    host.inputType = HumanInputType::Discard;
    seats.unSelectCardsAnimation(std::vector<std::shared_ptr<CardView>>{card});
    testing::runFrames(0.3);
    EXPECT_FLOAT_EQ(card->x(), restX);
    EXPECT_FLOAT_EQ(card->y(), restY);
}

TEST_F(DealtTable, TouchFindsTheTopmostCardUnderTheFinger) {
    const auto& hand = human->getCards();
    // A point right of card 4's centre also lies on card 5, which is drawn above it.
    const Point right4 = hand[4]->localToGlobal(Point{5, 0});
    // calcHandPlace puts card 4 at x of about -48 and card 5 at about -24, so neighbours overlap
    // widely. A search in hand order that stopped at the first hit would return the covered card.
    EXPECT_EQ(seats.getMouseDownCard(right4), hand[5]);
    // Its left edge is uncovered.
    const Point left4 = hand[4]->localToGlobal(Point{-27, 0});
    EXPECT_EQ(seats.getMouseDownCard(left4), hand[4]);
    // Nothing lies over the last card, so its right side can be touched too.
    EXPECT_EQ(seats.getMouseDownCard(hand.back()->localToGlobal(Point{25, 0})), hand.back());
    EXPECT_EQ(seats.getMouseDownCard(Point{5, 5}), nullptr);  // far away, outside the seat
    // Computer cards are never found.
    const auto& cpuCard = seats.getPlayers()[1]->getCards()[0];
    EXPECT_EQ(seats.getMouseDownCard(cpuCard->localToGlobal(Point{0, 0})), nullptr);
}

TEST_F(DealtTable, GrayFacesAndRelayoutAfterACardLeaves) {
    human->setGrayCard(true);
    for (const auto& c : human->getCards())
        EXPECT_TRUE(c->isGray());
    human->setGrayCard(false);
    for (const auto& c : human->getCards())
        EXPECT_FALSE(c->isGray());

    auto& hand = human->getCards();
    auto gone = hand.front();
    hand.erase(hand.begin());
    gone->removeFromParent();
    auto tl = human->getRecalcLayoutCardsAnimation(0.3);
    EXPECT_EQ(tl->name(), "PV:getRecalcLayoutCardsAnimation");
    tl->completeForce();
    for (int i = 0; i < 12; ++i) {
        const auto place = PlayerView::calcHandPlace(i, 12, human->scaleX(), true);
        EXPECT_NEAR(hand[i]->x(), place.x, 1e-3f);
        EXPECT_NEAR(hand[i]->rotation(), place.rotation, 1e-5f);
    }
    human->updateCardsOrder();
    EXPECT_LT(human->getChildIndex(hand[0].get()), human->getChildIndex(hand[11].get()));
    EXPECT_GT(human->getChildIndex(human->mPlayerInfoView.get()), human->getChildIndex(hand[11].get()));

    seats.reset();
    EXPECT_TRUE(human->getCards().empty());
    EXPECT_FALSE(human->mPlayerInfoView->visible());
    EXPECT_FLOAT_EQ(human->x(), 0);
    EXPECT_FLOAT_EQ(human->scaleX(), 1);
}

}  // namespace
}  // namespace talvane
