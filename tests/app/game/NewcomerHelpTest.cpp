// What the table tells a first-time player on its own: the pass count against the limit on every seat, a
// question before a pass that would put the human out (with the passes left on the button), and one line
// near the hand on why a tapped card cannot be played. Headless, on the real engine:
//   Stage ─ GameScene ─ sceneMC ─ GameLayer (seats with their labels, the reason line)
//                     └─ pass button, the pass question
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/infoView/HintLine.hpp"
#include "game/view/infoView/PlayerInfoView.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

namespace talvane::testing {
namespace {

TEST_F(GameSceneTest, EverySeatShowsItsPassesAgainstTheLimit) {
    struct Case {
        int limit;
        const char* text;
    };
    for (const Case& c : {Case{2, "パス:0/2回"}, Case{-1, "パス:0回（制限なし）"}}) {
        SCOPED_TRACE(c.limit);
        setRule("nPass", c.limit);
        makeScene();
        ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
        for (const auto& seat : scene->getPlayerViewManager()->getPlayers()) {
            const std::string shown = seat->getPlayerInfoView()->passField()->text();
            const std::string want = std::string(c.text).replace(std::string(c.text).find('0'), 1,
                                                                 std::to_string(seat->mPassCounter));
            EXPECT_EQ(shown, want) << seat->mName;
        }
        scene->removeFromParent();
        scene.reset();
        Juggler::shared().clear();
        Popup::resetShared();
    }
}

// With a limit of one pass: the button counts the last pass down, and the pass after it asks first; "やめる"
// sends nothing, "パスする" passes.
TEST_F(GameSceneTest, APassThatWouldPutTheHumanOutAsksFirst) {
    setSetting("gSpeed", 300);
    setRule("nPass", 1);
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    run(0.5);
    auto* buttons = scene->getDiscardButtonManager();
    EXPECT_EQ(buttons->passButton()->text(), "パス(残り1回)");
    scene->requestPass();  // the first pass is allowed: no question
    EXPECT_FALSE(scene->getPassWarningPopup()->isShown());
    ASSERT_TRUE(playUntilHumanTurn([&] { return human()->mPassCounter == 1; }, 1));
    run(0.5);
    EXPECT_EQ(scene->passesLeft(), 0);
    EXPECT_EQ(buttons->passButton()->text(), "パス(残り0回)");

    const std::size_t before = sent.size();
    scene->requestPass();
    ASSERT_TRUE(scene->getPassWarningPopup()->isShown());
    EXPECT_TRUE(scene->getPassWarningPopup()->isModal());
    EXPECT_EQ(countOf("discard", before), 0u);
    scene->getPassWarningPopup()->cancelButton()->dispatchEventWith(ButtonCustom::CLICK);
    EXPECT_FALSE(scene->getPassWarningPopup()->isShown());
    EXPECT_EQ(countOf("discard", before), 0u);
    EXPECT_TRUE(humanTurn());

    scene->requestPass();
    scene->getPassWarningPopup()->okButton()->dispatchEventWith(ButtonCustom::CLICK);
    ASSERT_EQ(countOf("discard", before), 1u);
    for (std::size_t i = before; i < sent.size(); ++i) {
        if (sent[i].cmd == "discard") {
            EXPECT_EQ(sent[i].params[1], "pass");
        }
    }
}

// A tap on a card that cannot be played clears the selection and says why, in the engine's words, just
// above the hand; the line goes away by itself.
TEST_F(GameSceneTest, ATapOnAnUnplayableCardSaysWhyNearTheHand) {
    setSetting("gSpeed", 300);
    makeScene();
    std::shared_ptr<CardView> gray;
    ASSERT_TRUE(playUntilHumanTurn([&] {
        for (const auto& c : human()->getCards())
            if (c->isGray() && !c->isJoker() && pointOn(c)) gray = c;
        return gray != nullptr;
    }));
    const std::size_t before = sent.size();
    tap(*pointOn(gray));
    std::string reason;
    for (std::size_t i = before; i < sent.size(); ++i)
        if (sent[i].cmd == "gUr" && sent[i].succeeded())
            reason = RecvDataUnplayableReason::get(sent[i].recvData)->reason;
    ASSERT_FALSE(reason.empty());
    auto* hint = scene->getHintLine();
    ASSERT_TRUE(hint->isShown());
    EXPECT_EQ(hint->field()->text(), reason);
    EXPECT_EQ(scene->selection().getSelectedCardsNum(), 0);
    const Rectangle line = hint->field()->getBounds(stage.get());
    EXPECT_GE(line.x, 0.0f);
    EXPECT_LE(line.x + line.width, stage->stageWidth());
    const Rectangle hand = gray->getBounds(stage.get());
    EXPECT_LT(line.y + line.height, hand.y + 1.0f);
    EXPECT_GT(line.y, hand.y - 80.0f);
    run(HintLine::SHOW_TIME + 0.1);
    EXPECT_FALSE(hint->isShown());
}

// The cards a seat just played stay softly marked on the grid until another seat's cards land; a pass in
// between leaves the mark where it is. Checked as each next play comes back: the one before has landed.
TEST_F(GameSceneTest, TheLastPlayedCardsStayMarkedUntilTheNextPlay) {
    setSetting("gSpeed", 300);
    std::vector<std::string> last, before;
    int checked = 0, failures = 0;
    context.commandObserver = [&](const JsonCmd& c) {
        sent.push_back(c);
        if (c.cmd != "discard" || !c.succeeded() || !scene) return;
        auto grid = scene->getCardViewManager()->getDiscardView();
        for (const auto& s : last)
            failures += !grid->isMarked(s);
        for (const auto& s : before)
            failures += std::find(last.begin(), last.end(), s) == last.end() && grid->isMarked(s);
        checked += !last.empty();
        const auto cards = RecvDataDiscard::get(c.recvData)->discardCards;
        if (!cards.empty() && cards.front() != "pass") {
            before = last;
            last = cards;
        }
    };
    makeScene();
    ASSERT_TRUE(runUntil(
        [&] {
            if (humanTurn()) scene->turnLoop().inputDiscard("auto");
            return checked >= 12 || scene->engine().state() == "game_complete";
        },
        300.0));
    EXPECT_GE(checked, 6);
    EXPECT_EQ(failures, 0);
    run(0.5);
    ASSERT_TRUE(canvas->render(*stage, true));
    std::string error;
    EXPECT_TRUE(PictureFile::savePng(canvas->picture(), std::string(TALVANE_BINARY_DIR) + "/table_marked.png",
                                     error));
}

}  // namespace
}  // namespace talvane::testing
