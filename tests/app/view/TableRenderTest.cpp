// A whole table drawn offscreen: the grid with cards laid and a Joker in a slot, four seats with the
// human's fanned hand (one card raised, two gray), the turn glow and the labels. Written to
// table.png in the build folder for looking at; the checks sample what a player would see.
#include <gtest/gtest.h>

#include "ViewFixture.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "platform/display/Image.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PictureFile.hpp"

namespace talvane {
namespace {

TEST(TableRender, GridSeatsAndTheHumansHandDrawAsATable) {
    OffscreenCanvas canvas{640, 960, 320.0f, TALVANE_ASSET_DIR "/fonts"};
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    Juggler::shared().clear();
    testing::FakeHost host;
    auto bg = std::make_shared<Image>(testing::menuAssets().getTexture("BgMC"));
    host.stage->addChildAt(bg, 0);
    ASSERT_TRUE(host.buildCards());
    host.cards->layoutCards(1);

    PlayerViewManager seats{host};
    auto records = testing::seatRecords(
        {{"S02", "S05", "S09", "S12", "C03", "C07", "C10", "H01", "H06", "H13", "D04", "D08", "D11"},
         {"S01", "S03", "S04", "S06", "C01", "C02", "C04", "H02", "H03", "D01", "D02", "D03", "J01"},
         {"S08", "S10", "S11", "C05", "C06", "C08", "H04", "H05", "H08", "D05", "D06", "D09"},
         {"S13", "C09", "C11", "C12", "C13", "H09", "H10", "H11", "H12", "D10", "D12", "D13"}},
        0);
    records[2].passCounter = 1;
    seats.createPlayers(records);
    seats.deal(records);
    host.animation->completeForce(true);

    auto& grid = *host.cards->getDiscardView();
    for (const char* s : {"S07", "H07", "D07", "C07", "S06", "H08", "D06", "D05", "S08", "J01"}) {
        auto v = host.cards->getCardViewFromString(s);
        for (const auto& p : seats.getPlayers()) {
            auto& hand = p->getCards();
            std::erase(hand, v);
        }
        v->removeFromParent();
        grid.showCard(s, v->isJoker() ? "H06" : "");
    }
    for (const auto& p : seats.getPlayers())
        p->getRecalcLayoutCardsAnimation(0.1)->completeForce();

    seats.setTurn(0);
    auto human = seats.getHumanPlayer();
    human->getCards()[0]->setGray(true);
    human->getCards()[5]->setGray(true);
    seats.selectCardAnimation(human->getCards()[8]);
    host.animation->completeForce(true);

    ASSERT_TRUE(canvas.render(*host.stage, true));
    std::string error;
    const std::string path = std::string(TALVANE_BINARY_DIR) + "/table.png";
    ASSERT_TRUE(PictureFile::savePng(canvas.picture(), path, error)) << error;

    // Share of light pixels in a grid slot (24 x 36 units on screen): a laid card's face is mostly light,
    // an empty slot shows the felt. Nothing of the deck pile is left over the grid.
    const auto lightShare = [&](const std::string& card) {
        const Point c = grid.getCardPosition(card, true);
        int light = 0, all = 0;
        for (int y = static_cast<int>((c.y - 16) * 2); y < static_cast<int>((c.y + 16) * 2); ++y)
            for (int x = static_cast<int>((c.x - 10) * 2); x < static_cast<int>((c.x + 10) * 2); ++x, ++all) {
                const uint32_t p = canvas.pixel(x, y);
                light += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 > 200;
            }
        return static_cast<double>(light) / all;
    };
    for (const char* laid : {"S07", "H07", "D07", "C07", "D05", "H06"})
        EXPECT_GT(lightShare(laid), 0.6) << laid;
    for (const char* empty : {"S02", "C01", "D13"})
        EXPECT_LT(lightShare(empty), 0.1) << empty;
    // The raised card stands above its neighbours.
    const auto& hand = human->getCards();
    EXPECT_LT(hand[8]->localToGlobal(Point{0, 0}).y, hand[9]->localToGlobal(Point{0, 0}).y - 10);
    // Every seat's label is on screen.
    for (const auto& p : seats.getPlayers()) {
        const Rectangle b = p->mPlayerInfoView->getBounds(nullptr);
        SCOPED_TRACE(p->mName);
        EXPECT_GE(b.x, -1);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.right(), 320);
        EXPECT_LE(b.bottom(), 480);
    }
    Juggler::shared().clear();
}

}  // namespace
}  // namespace talvane
