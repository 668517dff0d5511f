// The table laid out in every window shape the desktop gives (portrait, the 3 x 4 area of a landscape,
// square or fullscreen window) and with two to eight seats: what a player must read stays inside the app
// area and uncovered (top buttons, seats' fans and labels, the grid's corner indices, tunnel labels, a
// raised card, rank labels, the forbidden-finish line, the action buttons). Pictures go to the build
// folder (layout-*.png). The tree is the fixture's:
//   Stage (320 x H) ─ GameScene ─ sceneMC ─ bgMC, GameLayer (grid, seats, labels), top strip, text buttons
//                               └─ action buttons, popups
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "GameSceneFixture.hpp"
#include "game/ui/GameCompletePopup.hpp"
#include "game/view/CardSmallView.hpp"
#include "game/view/CardString.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/infoView/HintLine.hpp"
#include "game/view/layout/LabelPlacer.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane::testing {
namespace {

class TableLayoutTest : public GameSceneTest {
  protected:
    // The stage and the canvas as a window of that app-area height (units) shows them.
    void shape(float height) {
        stage->setStageSize(320.0f, height);
        canvas = std::make_unique<OffscreenCanvas>(640, static_cast<int>(height * 2), 320.0f,
                                                   std::string(TALVANE_ASSET_DIR) + "/fonts");
        ASSERT_TRUE(canvas->ok()) << canvas->error();
    }
    void shot(const std::string& name) {
        ASSERT_TRUE(canvas->render(*stage, true));
        std::string error;
        ASSERT_TRUE(PictureFile::savePng(canvas->picture(),
                                         std::string(TALVANE_BINARY_DIR) + "/layout-" + name + ".png", error))
            << error;
    }
    Rectangle boundsOf(const DisplayObject& o) const { return o.getBounds(stage.get()); }
    static bool apart(const Rectangle& a, const Rectangle& b) { return !LabelPlacer::overlaps(a, b); }
    bool inside(const Rectangle& r) const {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= stage->stageWidth() + 0.5f &&
               r.y + r.height <= stage->stageHeight() + 0.5f;
    }
    std::vector<Rectangle> nameLabels() const {
        std::vector<Rectangle> out;
        for (const auto& seat : scene->getPlayerViewManager()->getPlayers())
            out.push_back(boundsOf(*seat->getPlayerInfoView()));
        return out;
    }
    // A card's four corners on the stage (as drawn: turned with the fan), where it stands or at `at` in its
    // seat's units.
    std::array<Point, 4> cornersOf(CardView& card, std::optional<Point> at = std::nullopt) const {
        const Point was{card.x(), card.y()};
        if (at) {
            card.setX(at->x);
            card.setY(at->y);
        }
        const Rectangle face = card.faceImage()->getBounds(&card);
        const Matrix m = card.getTransformationMatrix(stage.get());
        card.setX(was.x);
        card.setY(was.y);
        return {m.transform(Point{face.x, face.y}), m.transform(Point{face.x + face.width, face.y}),
                m.transform(Point{face.x + face.width, face.y + face.height}),
                m.transform(Point{face.x, face.y + face.height})};
    }
    // Where it rests in the hand.
    std::array<Point, 4> restingCorners(CardView& card) const {
        return cornersOf(card, Point{card.mUnSelectedX, card.mUnSelectedY});
    }
    // Whether a turned card and an upright box share any area (separating axes: the box's two and the card's
    // two edge directions).
    static bool overlapsCard(const std::array<Point, 4>& card, const Rectangle& box) {
        const std::array<Point, 4> corners{Point{box.x, box.y}, Point{box.x + box.width, box.y},
                                           Point{box.x + box.width, box.y + box.height},
                                           Point{box.x, box.y + box.height}};
        const Point axes[] = {{1, 0},
                              {0, 1},
                              {card[1].x - card[0].x, card[1].y - card[0].y},
                              {card[3].x - card[0].x, card[3].y - card[0].y}};
        for (const Point& axis : axes) {
            const auto span = [&](const std::array<Point, 4>& q) {
                float lo = 1e9f, hi = -1e9f;
                for (const Point& p : q) {
                    const float v = p.x * axis.x + p.y * axis.y;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                return std::pair{lo, hi};
            };
            const auto [a0, a1] = span(card);
            const auto [b0, b1] = span(corners);
            if (a1 <= b0 || b1 <= a0) return false;
        }
        return true;
    }
    // The action buttons shown, once their slide is over: whole inside the app area and clear of every
    // resting card of the human's hand.
    void expectActionButtonsInsideAndOffTheHand() {
        auto* set = scene->getDiscardButtonManager();
        int shown = 0;
        for (const auto& b : {set->executeButton(), set->passButton(), set->cancelButton()}) {
            if (!b || !b->visible()) continue;
            ++shown;
            const Rectangle box = boundsOf(*b);
            SCOPED_TRACE(b->label() ? b->label()->text() : "");
            EXPECT_TRUE(inside(box)) << box.y + box.height << " of " << stage->stageHeight();
            for (const auto& card : human()->getCards())
                EXPECT_FALSE(overlapsCard(restingCorners(*card), box)) << card->mCardStr;
        }
        EXPECT_GT(shown, 0);
    }
    // A human turn, its rightmost playable card raised.
    void humanTurnWithTheLastPlayableCardRaised() {
        int turns = 0;
        ASSERT_TRUE(playUntilHumanTurn([&] { return ++turns >= 3; }));
        run(0.5);
        auto& hand = human()->getCards();
        for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
            if ((*it)->isGray()) continue;
            if (auto at = pointOn(*it)) {
                tap(*at);
                break;
            }
        }
        run(0.5);
        ASSERT_GT(scene->selection().getSelectedCardsNum(), 0);
    }
};

// Window shapes in pixels. The app area keeps at most a 3 x 4 portrait at full height, so every landscape,
// square or 4:3 / 5:4 fullscreen window shows 320 x 427 units; the old phone 480, the portrait desktop
// window 569.
struct WindowShape {
    int width, height;
    float appHeight() const {
        return 320.0f * std::max(static_cast<float>(height) / static_cast<float>(width), 4.0f / 3.0f);
    }
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class TableShapeTest : public TableLayoutTest, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(TableShapeTest, NothingAPlayerReadsIsCoveredOrCutOff) {
    const float h = GetParam().appHeight();
    setSetting("gSpeed", 300);
    shape(h);
    makeScene();
    // The first turn, the hand still full: the pass button alone.
    ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
    run(0.5);
    ASSERT_TRUE(scene->getDiscardButtonManager()->passButton()->visible());
    expectActionButtonsInsideAndOffTheHand();
    // Portrait areas leave the hand room above the row: it stays where the phone layout puts it.
    if (h > 470.0f) {
        EXPECT_NEAR(scene->getDiscardButtonManager()->passButtonPt().y, 0.86f * h, 0.01f);
    }
    shot(GetParam().name() + "-pass");
    humanTurnWithTheLastPlayableCardRaised();
    shot(GetParam().name());

    // The four top buttons: inside with a margin, apart, on the dark bar across the top.
    std::vector<Rectangle> buttons;
    for (const char* name : {"menuButtonMC", "newButtonMC", "settingButton2MC", "helpButton2MC"})
        buttons.push_back(boundsOf(*scene->sceneItem(name)));
    const Rectangle bar = boundsOf(*scene->topBar().strip());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(buttons[i].x, 4.0f);
        EXPECT_LE(buttons[i].x + buttons[i].width, 316.0f);
        EXPECT_GE(buttons[i].y, bar.y - 0.5f);
        EXPECT_LE(buttons[i].y + buttons[i].height, bar.y + bar.height + 0.5f);
        if (i > 0) {
            EXPECT_TRUE(apart(buttons[i - 1], buttons[i]));
        }
    }
    EXPECT_GE(scene->topBar().strip()->alpha(), 0.4f);
    // Windows as wide as 3 x 4 or wider leave no room for the fans to pass under the bar: every card of
    // every computer seat lies whole below it.
    if (h < 430.0f) {
        for (const auto& seat : scene->getPlayerViewManager()->getPlayers()) {
            if (seat->isHuman()) continue;
            for (const auto& card : seat->getCards())
                EXPECT_FALSE(overlapsCard(cornersOf(*card), bar)) << seat->mName << " " << card->mCardStr;
        }
    }
    const auto& mc = *scene->sceneMC();
    EXPECT_GT(mc.getChildIndex(scene->topBar().strip().get()), mc.getChildIndex(scene->getGameLayer().get()));

    // Every card of the human's hand, the raised one too, inside the table; the hand clear of the grid.
    auto grid = scene->getCardViewManager()->getDiscardView();
    const Rectangle gridBox = boundsOf(*grid);
    EXPECT_TRUE(inside(gridBox));
    for (const auto& card : human()->getCards()) {
        EXPECT_TRUE(inside(boundsOf(*card))) << card->mCardStr;
        EXPECT_TRUE(apart(boundsOf(*card), gridBox)) << card->mCardStr;
    }
    // Name labels apart from each other, inside, and clear of the human's cards raised or not.
    const auto labels = nameLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(inside(labels[i])) << i;
        for (std::size_t k = i + 1; k < labels.size(); ++k)
            EXPECT_TRUE(apart(labels[i], labels[k])) << i << " " << k;
    }
    for (const auto& card : human()->getCards()) {
        // Where it stands when raised.
        const Point rest{card->x(), card->y()};
        card->setX(card->mSelectedX);
        card->setY(card->mSelectedY);
        const Rectangle raised = boundsOf(*card);
        card->setX(rest.x);
        card->setY(rest.y);
        EXPECT_TRUE(apart(raised, labels[0])) << card->mCardStr;
        EXPECT_TRUE(inside(raised)) << card->mCardStr;
    }
    // The action buttons inside, apart and clear of the hand's resting cards.
    expectActionButtonsInsideAndOffTheHand();
    auto* set = scene->getDiscardButtonManager();
    std::vector<Rectangle> actions;
    for (const auto& b : {set->executeButton(), set->passButton(), set->cancelButton()})
        if (b && b->visible()) actions.push_back(boundsOf(*b));
    for (std::size_t i = 0; i < actions.size(); ++i)
        for (std::size_t k = i + 1; k < actions.size(); ++k)
            EXPECT_TRUE(apart(actions[i], actions[k]));

    // Tunnel labels sit in the lower part of their end slot: the card's corner index stays uncovered.
    auto* tunnels = scene->getAnimationManager()->mTunnelAnimation.get();
    for (int suit = 0; suit < 4; ++suit) {
        for (int side = 0; side < 2; ++side) {
            const auto& label = side == 0 ? tunnels->leftLabels()[suit] : tunnels->rightLabels()[suit];
            const auto slot = grid->getCard(CardString::make(suit, side == 0 ? 1 : 13));
            const Point centre = grid->getCardPosition(slot->mCardStr, true);
            const float slotTop = centre.y - DiscardView::SLOT_HEIGHT * grid->scaleY() / 2;
            const float corner = slotTop + 0.3f * DiscardView::SLOT_HEIGHT * grid->scaleY();
            EXPECT_GE(boundsOf(*label).y, corner - 0.5f) << suit << " " << side;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Shapes, TableShapeTest,
                         ::testing::Values(WindowShape{1600, 1200}, WindowShape{1024, 768},
                                           WindowShape{1280, 1024}, WindowShape{1200, 700},
                                           WindowShape{320, 480}, WindowShape{432, 768}),
                         [](const auto& info) { return info.param.name(); });

// The short table (every window as wide as 3 x 4 or wider shows 320 x 427 units) with each seat count, hand
// card size and language: the top bar, every seat's hand, every label and the grid (with the two slots
// above it for a Joker nobody took) keep apart, so no text and no card on the grid is covered.
struct ShortTable {
    int seats;
    bool largeHand;
    const char* lang;
    std::string name() const { return std::to_string(seats) + (largeHand ? "_large_" : "_") + lang; }
};

class ShortTableTest : public TableLayoutTest, public ::testing::WithParamInterface<ShortTable> {
  protected:
    // A rectangle of the grid's own units on the stage.
    Rectangle gridRect(Point a, Point b) const {
        const auto grid = scene->getCardViewManager()->getDiscardView();
        a = grid->localToGlobal(a);
        b = grid->localToGlobal(b);
        return Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

TEST_P(ShortTableTest, BarHandsLabelsAndGridKeepApart) {
    const ShortTable c = GetParam();
    Common::lang = c.lang;
    GetText::init(c.lang, TALVANE_ASSET_DIR);
    setSetting("gSpeed", 300);
    if (c.seats != 4) setSetting("playerNum", c.seats);
    if (c.largeHand) setSetting("handSize", 1);
    shape(WindowShape{1600, 1200}.appHeight());
    makeScene();
    ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
    run(0.5);
    shot("427-seats-" + c.name());
    const auto& seats = scene->getPlayerViewManager()->getPlayers();
    ASSERT_EQ(seats.size(), static_cast<std::size_t>(c.seats));

    const Rectangle bar = boundsOf(*scene->topBar().strip());
    const Rectangle grid = gridRect({0, 0}, {DiscardView::GRID_WIDTH, DiscardView::GRID_HEIGHT});
    const Rectangle jokers = gridRect({0, -DiscardView::SLOT_HEIGHT}, {2 * DiscardView::SLOT_WIDTH, 0});
    // Made small enough to fit, the grid stays large enough to read.
    EXPECT_GE(grid.width, 0.35f * DiscardView::GRID_WIDTH);
    EXPECT_TRUE(inside(grid));
    // Each seat's cards: the computer seats' as they lie, the human's resting and raised.
    std::vector<std::vector<std::array<Point, 4>>> hands;
    for (const auto& seat : seats) {
        auto& hand = hands.emplace_back();
        for (const auto& card : seat->getCards()) {
            hand.push_back(seat->isHuman() ? restingCorners(*card) : cornersOf(*card));
            if (seat->isHuman()) hand.push_back(cornersOf(*card, Point{card->mSelectedX, card->mSelectedY}));
        }
    }
    const auto labels = nameLabels();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        SCOPED_TRACE(seats[i]->mName);
        for (const auto& card : hands[i]) {
            if (!seats[i]->isHuman()) {
                EXPECT_FALSE(overlapsCard(card, bar));
            }
            EXPECT_FALSE(overlapsCard(card, grid));
            EXPECT_FALSE(overlapsCard(card, jokers));
        }
        EXPECT_TRUE(inside(labels[i]));
        EXPECT_GE(labels[i].y, bar.y + bar.height - 0.5f);
        // The side seats' labels (six seats and more) may still lie over empty slots of the grid's ends.
        const bool side = std::fabs(std::fabs(seats[i]->rotation()) - std::numbers::pi_v<float> / 2) < 1e-3f;
        if (!side) {
            EXPECT_TRUE(apart(labels[i], grid));
            EXPECT_TRUE(apart(labels[i], jokers));
        }
        for (std::size_t k = 0; k < seats.size(); ++k) {
            if (k > i) {
                EXPECT_TRUE(apart(labels[i], labels[k])) << seats[k]->mName;
            }
            if (k == i) continue;
            for (const auto& card : hands[k])
                EXPECT_FALSE(overlapsCard(card, labels[i])) << seats[k]->mName;
        }
    }
    expectActionButtonsInsideAndOffTheHand();
}
INSTANTIATE_TEST_SUITE_P(Seats, ShortTableTest,
                         ::testing::Values(ShortTable{2, false, "ja"}, ShortTable{3, false, "ja"},
                                           ShortTable{4, false, "ja"}, ShortTable{5, false, "ja"},
                                           ShortTable{6, false, "ja"}, ShortTable{7, false, "ja"},
                                           ShortTable{8, false, "ja"}, ShortTable{2, true, "en"},
                                           ShortTable{4, true, "ja"}, ShortTable{4, false, "en"},
                                           ShortTable{6, true, "ja"}, ShortTable{8, true, "en"}),
                         [](const auto& info) { return info.param.name(); });

// The new settings: the four-colour deck's faces in the hand and on the grid, and larger hand cards that
// still keep on the table, off the grid and off the human's label.
TEST_F(TableLayoutTest, FourColourDeckAndLargeHandCards) {
    setSetting("gSpeed", 300);
    setSetting("fourColor", 1);
    setSetting("handSize", 1);
    shape(WindowShape{1600, 1200}.appHeight());
    makeScene();
    ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
    run(0.5);
    expectActionButtonsInsideAndOffTheHand();
    humanTurnWithTheLastPlayableCardRaised();
    expectActionButtonsInsideAndOffTheHand();
    shot("427-large-4c");
    auto* cards = scene->getCardViewManager();
    const auto& assets = *Common::mainAssets;
    for (const char* s : {"D05", "C09"})
        EXPECT_EQ(cards->getCardViewFromString(s)->faceImage()->texture(),
                  assets.getTexture(std::string(s) + "MC_4c"))
            << s;
    EXPECT_EQ(cards->getCardViewFromString("H05")->faceImage()->texture(), assets.getTexture("H05MC"));
    EXPECT_EQ(cards->getDiscardView()->getCard("D07")->faceImage()->texture(), assets.getTexture("d07s_4c"));

    EXPECT_NEAR(human()->scaleX(), 0.905f * PlayerViewLayout::SHORT_HAND_FACTOR * GameScene::LARGE_HAND_SCALE,
                1e-4f);
    const Rectangle gridBox = boundsOf(*cards->getDiscardView());
    const Rectangle label = boundsOf(*human()->getPlayerInfoView());
    for (const auto& card : human()->getCards()) {
        SCOPED_TRACE(card->mCardStr);
        EXPECT_TRUE(inside(boundsOf(*card)));
        EXPECT_TRUE(apart(boundsOf(*card), gridBox));
        const Point rest{card->x(), card->y()};
        card->setX(card->mSelectedX);
        card->setY(card->mSelectedY);
        EXPECT_TRUE(inside(boundsOf(*card)));
        EXPECT_TRUE(apart(boundsOf(*card), label));
        card->setX(rest.x);
        card->setY(rest.y);
    }
}

// The line that says why a card cannot be played keeps off the player's name and pass count (the English
// line is long enough to reach them), stays inside and does not sink onto the raised cards.
TEST_F(TableLayoutTest, TheReasonLineLeavesThePlayersLabelReadable) {
    Common::lang = "en";
    GetText::init("en", TALVANE_ASSET_DIR);
    setSetting("gSpeed", 300);
    shape(WindowShape{1600, 1200}.appHeight());
    makeScene();
    std::shared_ptr<CardView> gray;
    ASSERT_TRUE(playUntilHumanTurn([&] {
        for (const auto& c : human()->getCards())
            if (c->isGray() && !c->isJoker() && pointOn(c)) gray = c;
        return gray != nullptr;
    }));
    run(0.5);
    tap(*pointOn(gray));
    auto* hint = scene->getHintLine();
    ASSERT_TRUE(hint->isShown());
    shot("427-reason-en");
    const Rectangle line = boundsOf(*hint->field());
    EXPECT_TRUE(apart(line, boundsOf(*human()->getPlayerInfoView())));
    EXPECT_TRUE(inside(line));
    // No lower than its place just above the highest a raised card reaches in the middle of the hand.
    const float raisedTop =
        human()->y() - (PlayerView::RAISE * PlayerView::CARD_H + PlayerView::CARD_H / 2) * human()->scaleY();
    EXPECT_LE(line.y + line.height / 2, raisedTop - GameScene::HINT_GAP + 0.5f);
}

// The four-colour deck switched on the setting screen shows on the open table as soon as it is back: the
// hand, the deck pile and the grid take the new faces, and every card keeps its side and its gray state.
// The table starts from a store without the four-colour decks, as start-up leaves it with the setting off:
// they are loaded the first time the setting asks for them, and only then.
TEST_F(TableLayoutTest, TheFourColourDeckTakesEffectOnTheOpenTable) {
    auto plain = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
    for (const char* f : {"cards", "cards_gray2x", "cards_small", "menu2x"}) {
        plain->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".png");
        plain->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".json");
    }
    plain->loadAllNow();
    Common::mainAssets = plain;
    int loads = 0;
    Common::fourColorDeckLoader = [&loads, plain] {
        ++loads;
        for (const char* f : {"cards_4c", "cards_small_4c"}) {
            plain->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".png");
            plain->enqueue(std::string(TALVANE_ASSET_DIR) + "/" + f + ".json");
        }
        plain->loadAllNow();
        return true;
    };
    setSetting("gSpeed", 300);
    makeScene();
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(plain->getTexture("D05MC_4c"));
    humanTurnWithTheLastPlayableCardRaised();
    const auto& assets = *Common::mainAssets;
    auto* cards = scene->getCardViewManager();
    struct Seen {
        bool faceUp, gray;
    };
    std::vector<Seen> before;
    for (const auto& c : cards->getCards())
        before.push_back({c->isFaceUp(), c->isGray()});
    const auto d05 = cards->getCardViewFromString("D05");
    const auto grid = cards->getDiscardView()->getCard("D07");
    EXPECT_EQ(d05->faceImage()->texture(), assets.getTexture("D05MC"));

    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        setSetting("fourColor", on);
        scene->onHide();
        scene->onShow();
        const std::string suffix = on ? "_4c" : "";
        EXPECT_EQ(d05->faceImage()->texture(), assets.getTexture("D05MC" + suffix));
        EXPECT_EQ(cards->getCardViewFromString("C09")->faceImage()->texture(),
                  assets.getTexture("C09MC" + suffix));
        EXPECT_EQ(cards->getCardViewFromString("H05")->faceImage()->texture(), assets.getTexture("H05MC"));
        EXPECT_EQ(grid->faceImage()->texture(), assets.getTexture("d07s" + suffix));
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(cards->getCards()[i]->isFaceUp(), before[i].faceUp) << cards->getCards()[i]->mCardStr;
            EXPECT_EQ(cards->getCards()[i]->isGray(), before[i].gray) << cards->getCards()[i]->mCardStr;
        }
    }
    setSetting("fourColor", 1);
    scene->onHide();
    scene->onShow();
    run(0.5);
    shot("427-4c-switched");
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(plain->getTexture("D05MC_4c"));
    EXPECT_FALSE(Common::fourColorDeckLoader);
}

// Large hand cards chosen while the table is open: the hand grows at once, the seat whose turn it is keeps
// its highlight, and the button row moves clear of the larger hand.
TEST_F(TableLayoutTest, LargeHandCardsChosenOnTheOpenTable) {
    setSetting("gSpeed", 300);
    shape(WindowShape{1600, 1200}.appHeight());
    makeScene();
    ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
    run(0.5);
    ASSERT_TRUE(human()->mTurn);
    const float before = human()->scaleX();
    setSetting("handSize", 1);
    scene->onHide();
    scene->onShow();
    run(0.5);
    EXPECT_NEAR(human()->scaleX(), before * GameScene::LARGE_HAND_SCALE, 1e-4f);
    EXPECT_TRUE(human()->mTurn);
    EXPECT_TRUE(human()->hasGlow());
    EXPECT_TRUE(human()->getPlayerInfoView()->isTurn()) << "the label keeps its turn colour";
    ASSERT_TRUE(scene->getDiscardButtonManager()->passButton()->visible());
    expectActionButtonsInsideAndOffTheHand();
    shot("427-large-switched");
}

// Eight seats crowd the edges: every name label finds its own place, and at the end of a game every rank
// label stays off the name labels and the other rank labels; the places read alike from the 1st to the 8th.
class EightSeatsTest : public TableLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EightSeatsTest, KeepTheirNameAndRankLabelsApartAndWriteEveryPlaceAlike) {
    const bool english = std::string(GetParam()) == "en";
    Common::lang = GetParam();
    GetText::init(GetParam(), TALVANE_ASSET_DIR);
    setSetting("gSpeed", 300);
    setSetting("playerNum", 8);
    shape(427.0f);
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    auto labels = nameLabels();
    ASSERT_EQ(labels.size(), 8u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t k = i + 1; k < labels.size(); ++k)
            EXPECT_TRUE(apart(labels[i], labels[k])) << i << " " << k;
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            auto popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
            return popup && popup->isShown();
        },
        900.0));
    run(0.5);
    std::vector<Rectangle> ranks;
    for (const auto& label : scene->getAnimationManager()->mAgariAnimation->getRankTextFields())
        if (label && label->parent() && !label->text().empty()) ranks.push_back(boundsOf(*label));
    ASSERT_EQ(ranks.size(), 8u);
    labels = nameLabels();
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        EXPECT_TRUE(inside(ranks[i])) << i;
        for (const auto& name : labels)
            EXPECT_TRUE(apart(ranks[i], name))
                << i << " " << ranks[i].x << "," << ranks[i].y << " " << ranks[i].width << "x"
                << ranks[i].height << " name " << name.x << "," << name.y << " " << name.width << "x"
                << name.height;
        for (std::size_t k = i + 1; k < ranks.size(); ++k)
            EXPECT_TRUE(apart(ranks[i], ranks[k])) << i << " " << k;
    }
    // Every place in one style, on the table and in the result popup (finishing order).
    const std::vector<std::string> places =
        english ? std::vector<std::string>{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"}
                : std::vector<std::string>{"１位", "２位", "３位", "４位", "５位", "６位", "７位", "８位"};
    auto popup = scene->getAnimationManager()->mGameCompleteAnimation->popup();
    std::vector<std::string> shown;
    for (const auto& field : popup->rankFields())
        shown.push_back(field->text());
    EXPECT_EQ(shown, places);
    std::vector<std::string> onTable;
    for (const auto& label : scene->getAnimationManager()->mAgariAnimation->getRankTextFields())
        if (label && label->parent()) onTable.push_back(label->text());
    std::sort(onTable.begin(), onTable.end());
    std::vector<std::string> sorted = places;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(onTable, sorted);
    shot(std::string("427-8-result-") + GetParam());
    popup->hide();
    shot(std::string("427-8-ranks-") + GetParam());
}
INSTANTIATE_TEST_SUITE_P(Languages, EightSeatsTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

// Window sizes x seat counts x languages, a few turns into a game: no computer seat's fan over a column of
// the grid, no name label on a card, every pass callout upright and inside the table below the top bar,
// every computer seat's card count shown as its number, every card of the human's hand whole inside the
// table, a click anywhere on the visible part of a fanned card picking that card, and a popup drawn opaque
// above everything of the table.
struct TableCase {
    WindowShape window;
    int seats;
    const char* lang;
    std::string name() const { return window.name() + "_" + std::to_string(seats) + "_" + lang; }
};

class TableMatrixTest : public TableLayoutTest, public ::testing::WithParamInterface<TableCase> {
  protected:
    static bool contains(const std::array<Point, 4>& q, Point p) {
        bool sign = false;
        for (int i = 0; i < 4; ++i) {
            const Point a = q[i], b = q[(i + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (i == 0) sign = cross > 0;
            if ((cross > 0) != sign) return false;
        }
        return true;
    }
    // Every object drawn after `target` in the display list of `root` (depth first, children in order).
    static void drawnAfter(const DisplayObject& root, const DisplayObject* target, bool& seen,
                           std::vector<const DisplayObject*>& out) {
        if (&root == target) {
            seen = true;
            return;
        }
        if (!root.visible() || root.alpha() <= 0.0f) return;
        if (seen) out.push_back(&root);
        if (auto c = dynamic_cast<const DisplayObjectContainer*>(&root))
            for (const auto& child : c->children())
                drawnAfter(*child, target, seen, out);
    }
};

TEST_P(TableMatrixTest, FansLabelsCalloutsCountsHandAndPopupKeepClear) {
    const TableCase c = GetParam();
    Common::lang = c.lang;
    GetText::init(c.lang, TALVANE_ASSET_DIR);
    setSetting("gSpeed", 300);
    if (c.seats != 4) setSetting("playerNum", c.seats);
    shape(c.window.appHeight());
    makeScene();
    int turns = 0;
    ASSERT_TRUE(playUntilHumanTurn([&] { return ++turns >= 2; }));
    run(0.5);
    shot("matrix-" + c.name());
    const auto& seats = scene->getPlayerViewManager()->getPlayers();
    ASSERT_EQ(seats.size(), static_cast<std::size_t>(c.seats));
    const auto grid = scene->getCardViewManager()->getDiscardView();
    const Rectangle gridBox = boundsOf(*grid);
    const Rectangle bar = boundsOf(*scene->topBar().strip());
    // A landscape window's grid, in window pixels, at least as large as the largest a portrait window of
    // the same height (9 x 16) shows.
    if (c.window.width > c.window.height && c.seats <= 5) {
        const float pixelsPerUnit = static_cast<float>(c.window.height) / c.window.appHeight();
        const float portraitPixelsPerUnit = static_cast<float>(c.window.height) * 9.0f / 16.0f / 320.0f;
        EXPECT_GE(gridBox.width / 13.0f * pixelsPerUnit,
                  CardViewManager::GRID_SCALE * DiscardView::SLOT_WIDTH * portraitPixelsPerUnit);
    }
    const auto labels = nameLabels();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        auto& seat = *seats[i];
        SCOPED_TRACE(seat.mName);
        for (const auto& card : seat.getCards()) {
            const auto corners = seat.isHuman() ? restingCorners(*card) : cornersOf(*card);
            EXPECT_FALSE(overlapsCard(corners, gridBox)) << card->mCardStr;
            if (seat.isHuman()) {
                EXPECT_TRUE(inside(boundsOf(*card))) << card->mCardStr;
            }
            for (std::size_t k = 0; k < labels.size(); ++k) {
                if (k == i) continue;
                EXPECT_FALSE(overlapsCard(corners, labels[k])) << card->mCardStr << " label " << k;
            }
        }
        // The card count: the number itself, upright, inside the table.
        if (!seat.isHuman()) {
            ASSERT_TRUE(seat.cardCountBadge()->parent());
            EXPECT_TRUE(seat.cardCountBadge()->visible());
            EXPECT_EQ(seat.cardCountField()->text(), std::to_string(seat.mCards.size()));
            const Matrix m = seat.cardCountField()->getTransformationMatrix(stage.get());
            EXPECT_NEAR(m.b, 0.0f, 1e-3f);
            EXPECT_GT(m.a, 0.0f);
            EXPECT_TRUE(inside(boundsOf(*seat.cardCountBadge())));
            const Rectangle badge = boundsOf(*seat.cardCountBadge());
            for (const auto& label : labels)
                EXPECT_TRUE(apart(badge, label))
                    << badge.x << "," << badge.y << " " << badge.width << "x" << badge.height << " label "
                    << label.x << "," << label.y << " " << label.width << "x" << label.height;
        }
    }

    // The pass callout of every seat: upright, inside the table and below the bar.
    auto* discard = scene->getAnimationManager()->mDiscardAnimation.get();
    for (const auto& seat : seats) {
        SCOPED_TRACE(seat->mName);
        const Point at = scene->getPlayerViewManager()->calloutPlace(*seat, *discard->passTextField());
        discard->passTextField()->setX(at.x);
        discard->passTextField()->setY(at.y);
        discard->passTextField()->setRotation(0.0f);
        scene->getGameLayer()->addChild(discard->passTextField());
        const Rectangle box = boundsOf(*discard->passTextField());
        discard->passTextField()->removeFromParent();
        EXPECT_TRUE(inside(box));
        EXPECT_GE(box.y, bar.y + bar.height - 0.5f);
    }

    // A click on any visible part of a fanned card, its lowest part included, picks that card.
    const auto& hand = human()->getCards();
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const auto own = cornersOf(*hand[i]);
        int tried = 0;
        for (float fy : {0.05f, 0.3f, 0.6f, 0.9f, 0.97f}) {
            for (float fx : {0.03f, 0.1f, 0.2f, 0.5f, 0.8f, 0.97f}) {
                // The point at (fx, fy) of the card's drawn face.
                const Point top{own[0].x + (own[1].x - own[0].x) * fx, own[0].y + (own[1].y - own[0].y) * fx};
                const Point down{own[3].x - own[0].x, own[3].y - own[0].y};
                const Point p{top.x + down.x * fy, top.y + down.y * fy};
                bool covered = false;
                for (std::size_t k = i + 1; k < hand.size(); ++k)
                    covered = covered || contains(cornersOf(*hand[k]), p);
                if (covered) continue;
                ++tried;
                const auto picked = scene->getPlayerViewManager()->getMouseDownCard(p);
                EXPECT_EQ(picked, hand[i]) << hand[i]->mCardStr << " at " << fx << "," << fy << " picked "
                                           << (picked ? picked->mCardStr : "none");
            }
        }
        EXPECT_GT(tried, 0) << hand[i]->mCardStr;
    }

    // A card drawn above its neighbour (the keyboard's focus) is the one picked where it covers it.
    if (hand.size() >= 2) {
        human()->bringToFront(hand[0]);
        const auto first = cornersOf(*hand[0]);
        const Point p{0.5f * (first[1].x + first[2].x) - 0.5f, 0.5f * (first[1].y + first[2].y)};
        ASSERT_TRUE(contains(cornersOf(*hand[1]), p));
        EXPECT_EQ(scene->getPlayerViewManager()->getMouseDownCard(p), hand[0]);
        human()->updateCardsOrder();
        EXPECT_NE(scene->getPlayerViewManager()->getMouseDownCard(p), hand[0]) << "back under its neighbour";
    }

    // A popup: opaque, and nothing of the table drawn above it.
    auto popup = scene->getPassWarningPopup();
    popup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(scene));
    shot("matrix-" + c.name() + "-popup");
    EXPECT_FLOAT_EQ(popup->background()->alpha(), 1.0f);
    const Rectangle panel = boundsOf(*popup);
    EXPECT_TRUE(inside(panel));
    bool seen = false;
    std::vector<const DisplayObject*> after;
    drawnAfter(*stage, popup.get(), seen, after);
    for (const auto* o : after)
        EXPECT_TRUE(apart(o->getBounds(stage.get()), panel)) << o->accessibleName();
    popup->hide();
}
INSTANTIATE_TEST_SUITE_P(Sizes, TableMatrixTest,
                         ::testing::Values(TableCase{{432, 768}, 8, "ja"}, TableCase{{432, 768}, 8, "en"},
                                           TableCase{{432, 768}, 4, "ja"}, TableCase{{432, 768}, 6, "en"},
                                           TableCase{{320, 480}, 8, "ja"}, TableCase{{320, 480}, 4, "en"},
                                           TableCase{{1280, 720}, 8, "en"}, TableCase{{1280, 720}, 4, "ja"},
                                           TableCase{{1280, 720}, 5, "ja"}, TableCase{{1600, 1200}, 8, "ja"},
                                           TableCase{{1600, 1200}, 3, "en"}),
                         [](const auto& info) { return info.param.name(); });

// The search itself: a free box stays; a covered one moves the least way (vertically first) to a free
// place inside the area; one with no free place within reach is only kept inside.
TEST(LabelPlacerTest, MovesTheLeastWayToAFreePlaceInsideTheArea) {
    const Rectangle area{0, 0, 100, 100};
    struct Case {
        const char* name;
        Rectangle box;
        std::vector<Rectangle> taken;
        Point move;
    };
    const Case cases[] = {
        {"free", {10, 10, 20, 10}, {{50, 50, 10, 10}}, {0, 0}},
        {"below a taken box", {10, 10, 20, 10}, {{10, 4, 20, 10}}, {0, 6}},
        {"past the right edge", {90, 10, 20, 10}, {}, {-10, 0}},
        {"boxed in", {40, 40, 20, 20}, {{0, 0, 100, 100}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point d = LabelPlacer::clearOf(c.box, c.taken, area);
        EXPECT_NEAR(d.x, c.move.x, 1e-3f);
        EXPECT_NEAR(d.y, c.move.y, 1e-3f);
    }
}

}  // namespace
}  // namespace talvane::testing
