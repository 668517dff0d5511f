// A whole turn with the keyboard on a managed table: Left/Right move the focus ring along the hand, Space
// raises the focused card, Enter plays it; P passes; Tab visits the buttons shown and Enter presses the
// focused one; under the new-game question the keys move among its buttons, and the ring is on them.
//   Stage ─ SceneManager root ─ GameScene ─ sceneMC ─ GameLayer ─ seats ─ cards (the ring on one)
//                                        └─ action buttons, popups
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "game/view/FocusRing.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/infoView/HintLine.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

namespace talvane::testing {
namespace {

class KeyboardPlayTest : public GameSceneTest {
  protected:
    void startManaged() {
        setSetting("gSpeed", 300);
        auto root = std::make_shared<Sprite>();
        stage->addChild(root);
        SceneManager::instance().setRootSprite(root);
        scene = newTable();
        ASSERT_TRUE(scene);
        SceneManager::instance().pushScene(scene);
        run(0.1);
        ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
        run(0.3);
    }
    bool key(int code) { return stage->dispatchKey(KeyboardEvent::KEY_DOWN, code); }
    const DisplayObjectContainer* focused() const { return scene->keyboard().focused(); }
};

TEST_F(KeyboardPlayTest, AWholeTurnIsPlayedWithArrowsSpaceAndEnter) {
    startManaged();
    auto& hand = human()->getCards();
    ASSERT_FALSE(hand.empty());
    EXPECT_TRUE(key(KeyboardEvent::RIGHT));
    EXPECT_EQ(focused(), hand[0].get()) << "the first arrow puts the ring on the hand";
    // Along the hand to the first card that can be played.
    int playable = -1;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (!hand[i]->isGray()) {
            playable = static_cast<int>(i);
            break;
        }
    ASSERT_GE(playable, 0);
    for (int i = 0; i < playable; ++i)
        key(KeyboardEvent::RIGHT);
    EXPECT_EQ(scene->keyboard().focusedCardIndex(), playable);
    auto card = hand[static_cast<std::size_t>(playable)];
    EXPECT_EQ(focused(), card.get());
    // The ring stays at the hand's ends.
    EXPECT_TRUE(key(KeyboardEvent::LEFT));
    EXPECT_TRUE(key(KeyboardEvent::RIGHT));
    EXPECT_EQ(focused(), card.get());

    ASSERT_TRUE(key(KeyboardEvent::SPACE));
    run(0.3);
    ASSERT_GT(scene->selection().getSelectedCardsNum(), 0);
    EXPECT_NE(scene->selection().getSelectedCardsStr().find(card->mCardStr), std::string::npos);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    EXPECT_TRUE(PictureFile::savePng(canvas->picture(),
                                     std::string(TALVANE_BINARY_DIR) + "/table_keyboard.png", error));
    const std::string selection = scene->selection().getSelectedCardsStr();
    const std::size_t before = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::ENTER));
    ASSERT_EQ(countOf("discard", before), 1u);
    for (std::size_t i = before; i < sent.size(); ++i)
        if (sent[i].cmd == "discard") {
            EXPECT_EQ(sent[i].params[1], selection);
        }
    EXPECT_EQ(focused(), nullptr) << "the ring does not fly with the card";

    // The next turn: the ring comes back on the hand; P passes (the pass button's action).
    ASSERT_TRUE(playUntilHumanTurn([] { return true; }, 1));
    run(0.3);
    EXPECT_EQ(focused(), human()->getCards()[std::min<std::size_t>(playable, hand.size() - 1)].get());
    const std::size_t beforePass = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::KEY_P));
    ASSERT_EQ(countOf("discard", beforePass), 1u);
    EXPECT_EQ(sent[beforePass].params[1], "pass");
}

TEST_F(KeyboardPlayTest, TabVisitsTheButtonsShownAndEnterPressesTheFocusedOne) {
    startManaged();
    auto* set = scene->getDiscardButtonManager();
    ASSERT_TRUE(set->passButton()->visible());
    // The pass button first (the only action button shown), then the four top buttons, then the hand.
    ASSERT_TRUE(key(KeyboardEvent::TAB));
    EXPECT_EQ(focused(), set->passButton().get());
    std::vector<const DisplayObjectContainer*> order;
    for (int i = 0; i < 4; ++i) {
        key(KeyboardEvent::TAB);
        order.push_back(focused());
    }
    EXPECT_EQ(order[0], scene->sceneItem("menuButtonMC").get());
    EXPECT_EQ(order[3], scene->sceneItem("helpButton2MC").get());
    key(KeyboardEvent::TAB);
    EXPECT_EQ(focused(), human()->getCards()[0].get());

    // "新規" by Tab and Enter: its question takes the keys; Enter on its second button cancels.
    for (int i = 0; i < 3; ++i)
        key(KeyboardEvent::TAB);
    ASSERT_EQ(focused(), scene->sceneItem("newButtonMC").get());
    ASSERT_TRUE(key(KeyboardEvent::ENTER));
    ASSERT_TRUE(scene->getNewGamePopup()->isShown());
    ASSERT_TRUE(key(KeyboardEvent::RIGHT));
    EXPECT_EQ(focused(), scene->getNewGamePopup()->okButton().get());
    ASSERT_TRUE(key(KeyboardEvent::RIGHT));
    EXPECT_EQ(focused(), scene->getNewGamePopup()->cancelButton().get());
    const std::size_t before = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::ENTER));
    EXPECT_FALSE(scene->getNewGamePopup()->isShown());
    EXPECT_EQ(countOf("new", before), 0u);
}

// Space on a gray card does what a tap does: nothing is raised, and the reason line says why.
TEST_F(KeyboardPlayTest, SpaceOnAnUnplayableCardSaysWhy) {
    startManaged();
    auto& hand = human()->getCards();
    int gray = -1;
    for (std::size_t i = 0; i < hand.size() && gray < 0; ++i)
        if (hand[i]->isGray() && !hand[i]->isJoker()) gray = static_cast<int>(i);
    ASSERT_GE(gray, 0);
    for (int i = 0; i <= gray; ++i)
        key(KeyboardEvent::RIGHT);
    ASSERT_EQ(focused(), hand[static_cast<std::size_t>(gray)].get());
    const std::size_t before = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::SPACE));
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
    std::string reason;
    for (std::size_t i = before; i < sent.size(); ++i)
        if (sent[i].cmd == "gUr" && sent[i].succeeded())
            reason = RecvDataUnplayableReason::get(sent[i].recvData)->reason;
    ASSERT_FALSE(reason.empty());
    ASSERT_TRUE(scene->getHintLine()->isShown());
    EXPECT_EQ(scene->getHintLine()->field()->text(), reason);
    EXPECT_EQ(focused(), hand[static_cast<std::size_t>(gray)].get()) << "the ring stays on the card";
}

// H raises what the engine's hint names, replacing a selection the player had made, and changes nothing
// until the player plays it; Enter then plays exactly those cards.
TEST_F(KeyboardPlayTest, HRaisesTheHintedPlayAndEnterPlaysIt) {
    startManaged();
    // A selection of the player's own goes first.
    auto& hand = human()->getCards();
    for (const auto& c : hand)
        if (!c->isGray()) {
            scene->selection().touchCard(c);
            break;
        }
    std::size_t before = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::KEY_H));
    std::shared_ptr<RecvDataHint> hint;
    for (std::size_t i = before; i < sent.size(); ++i) {
        EXPECT_NE(sent[i].cmd, "discard") << "a hint plays nothing";
        if (sent[i].cmd == "hint" && sent[i].succeeded()) hint = RecvDataHint::get(sent[i].recvData);
    }
    ASSERT_TRUE(hint);
    run(0.3);
    if (hint->isPass) {
        EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
        ASSERT_TRUE(scene->getHintLine()->isShown());
        return;
    }
    std::string expected;
    for (const auto& c : hint->cards)
        expected += (expected.empty() ? "" : " ") + c;
    EXPECT_EQ(scene->selection().getSelectedCardsStr(), expected);
    before = sent.size();
    ASSERT_TRUE(key(KeyboardEvent::ENTER));
    ASSERT_EQ(countOf("discard", before), 1u);
    for (std::size_t i = before; i < sent.size(); ++i)
        if (sent[i].cmd == "discard") {
            EXPECT_EQ(sent[i].params[1], expected);
            EXPECT_TRUE(sent[i].succeeded());
        }
}

// The mouse over a button or a card of the hand brightens it a little; moving off puts it back.
TEST_F(KeyboardPlayTest, HoveringBrightensButtonsAndHandCards) {
    startManaged();
    auto pass = scene->getDiscardButtonManager()->passButton();
    const Rectangle b = pass->getBounds(stage.get());
    stage->handleHover(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_EQ(pass->filters().size(), 1u);
    EXPECT_GT(pass->filters()[0].brightness, 0.0f);
    stage->handleHover(160, 200);  // the felt: no button
    EXPECT_TRUE(pass->filters().empty());

    auto card = human()->getCards()[0];
    const auto at = pointOn(card);
    ASSERT_TRUE(at);
    stage->handleHover(at->x, at->y);
    ASSERT_EQ(card->filters().size(), 1u);
    EXPECT_GT(card->filters()[0].brightness, 0.0f);
    EXPECT_TRUE(scene->sceneItem("bgMC")->filters().empty());
    stage->handleHover(160, 200);
    EXPECT_TRUE(card->filters().empty());
}

}  // namespace
}  // namespace talvane::testing
