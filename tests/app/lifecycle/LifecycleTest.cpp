// The table scene left and come back to: hiding pauses and saves, showing resumes (or stays paused under a
// modal question) and rebuilds the human's choices, the Back key goes to the menu and saves, and every
// turn's reply is saved at once. The tree:
//   Stage ─ SceneManager root ─ GameScene ─ sceneMC ─ GameLayer
//                                         └─ pause popup / new-game question
//   (the menu is a stand-in scene registered as "MenuScene")
#include <gtest/gtest.h>

#include "app/game/GameSceneFixture.hpp"
#include "common/DeviceInfo.hpp"
#include "framework/SceneBase.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"

namespace talvane::testing {
namespace {

class StandInMenu : public SceneBase {};

class LifecycleTest : public GameSceneTest {
  protected:
    // A human turn on a scene that the scene manager holds.
    void startManaged() {
        setSetting("gSpeed", 300);
        auto root = std::make_shared<Sprite>();
        stage->addChild(root);
        SceneManager::instance().setRootSprite(root);
        SceneBase::registerScene<StandInMenu>("MenuScene");
        scene = newTable();
        ASSERT_TRUE(scene);
        SceneManager::instance().pushScene(scene);
        run(0.1);
        ASSERT_EQ(SceneManager::instance().currentScene(), scene);
        ASSERT_TRUE(playUntilHumanTurn([] { return true; }));
    }
};

TEST_F(LifecycleTest, EveryTurnsReplyIsFollowedBySaving) {
    setSetting("gSpeed", 300);
    makeScene();
    ASSERT_TRUE(playUntil([&] { return countOf("discard") >= 12; }));
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
        const auto& c = sent[i];
        bool turn = c.cmd == "discard" || c.cmd == "discard_jb" || c.cmd == "discard_jra" || c.cmd == "gSkip";
        if (turn && c.succeeded()) {
            EXPECT_EQ(sent[i + 1].cmd, "save") << "after " << c.cmd << " #" << i;
            EXPECT_TRUE(sent[i + 1].succeeded());
        }
    }
    // A refused play changes nothing and is not saved.
    std::size_t before = sent.size();
    if (humanTurn()) {
        scene->turnLoop().inputDiscard("S99");
        EXPECT_EQ(countOf("save", before), 0u);
    }
}

TEST_F(LifecycleTest, HidingPausesShowsThePausePopupAndSavesATouchResumes) {
    startManaged();
    const double mainTime = scene->getMainTimeline()->totalTime();
    std::size_t before = sent.size();
    scene->onHide();
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->getPausePopup()->isShown());
    EXPECT_EQ(scene->getPausePopup()->getPopupParent(), scene);
    EXPECT_EQ(countOf("save", before), 1u);
    run(1.0);
    EXPECT_EQ(scene->getMainTimeline()->totalTime(), mainTime);

    tap({160.0f, 200.0f});
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->getPausePopup()->isShown());
}

// A desktop computer keeps its game through the save after every turn and on leaving the table; hiding
// (a pushed screen, a help page) does not write it again. Elsewhere hiding saves.
TEST_F(LifecycleTest, HidingSavesExceptOnADesktopComputerLeavingAlwaysSaves) {
    struct Case {
        const char* os;
        bool hideSaves;
    };
    for (const Case& c : {Case{"Windows 10", false}, Case{"Mac OS 14.2", false}, Case{"iPhone OS 17.1", true},
                          Case{"Linux 6.1", true}}) {
        SCOPED_TRACE(c.os);
        PlatformServices services = PlatformServices::current();
        services.systemInfo = std::make_shared<FixedSystemInfo>(c.os, "", "", 160.0);
        PlatformServices::install(services);
        DeviceInfo::reset();
        if (!scene) {
            startManaged();
        }
        std::size_t before = sent.size();
        scene->onHide();
        EXPECT_EQ(countOf("save", before), c.hideSaves ? 1u : 0u);
        scene->onShow();
        before = sent.size();
        scene->onSceneChanging();
        EXPECT_EQ(countOf("save", before), 1u);
        scene->resumeScene();
    }
    DeviceInfo::reset();
}

TEST_F(LifecycleTest, ShowingOnTheHumansTurnRebuildsThePlayableCards) {
    startManaged();
    scene->onHide();
    std::size_t before = sent.size();
    scene->onShow();
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->getPausePopup()->isShown());
    auto after = names(before);
    ASSERT_NE(std::find(after.begin(), after.end(), "rte"), after.end());
    EXPECT_EQ(countOf("getS", before), 5u);  // the settings are read again
    EXPECT_TRUE(humanTurn());
    EXPECT_EQ(countOf("load", before), 0u);
}

TEST_F(LifecycleTest, UnderTheNewGameQuestionShowingLeavesTheScenePausedUntilAnswered) {
    startManaged();
    scene->confirmNewGame();
    scene->onHide();
    std::size_t before = sent.size();
    scene->onShow();
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->getNewGamePopup()->isShown());
    EXPECT_FALSE(scene->getPausePopup()->isShown());
    EXPECT_EQ(countOf("rte", before), 0u);
    scene->getNewGamePopup()->cancelButton()->dispatchEventWith(ButtonCustom::CLICK);
    EXPECT_FALSE(scene->isPaused());
}

TEST_F(LifecycleTest, TheBackKeyClicksSavesAndGoesToTheMenu) {
    startManaged();
    std::size_t before = sent.size();
    std::size_t sounds = sound->starts().size();
    KeyboardEvent other(KeyboardEvent::KEY_DOWN, 65);
    scene->onKeyDown(other);
    EXPECT_EQ(sent.size(), before);

    KeyboardEvent back(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK);
    scene->onKeyDown(back);
    EXPECT_TRUE(back.isDefaultPrevented());
    EXPECT_EQ(soundsPlayed(sounds), std::vector<std::string>{"kachi03.mp3"});
    EXPECT_EQ(countOf("save", before), 1u);
    EXPECT_TRUE(scene->isPaused());
    run(1.0);
    auto current = SceneManager::instance().currentScene();
    EXPECT_TRUE(std::dynamic_pointer_cast<StandInMenu>(current));

    // The next table puts the saved turn back.
    sent.clear();
    auto next = newTable();
    ASSERT_TRUE(next);
    stage->addChild(next);
    ASSERT_TRUE(runUntil([&] { return next->isReady(); }, 1.0));
    ASSERT_FALSE(sent.empty());
    bool loadedOk = false;
    for (const auto& c : sent)
        loadedOk = loadedOk || (c.cmd == "load" && c.succeeded());
    EXPECT_TRUE(loadedOk);
    EXPECT_EQ(next->humanInputType(), HumanInputType::Discard);
    next->removeFromParent();
}

// The back key answers the question on display as its cancel button would; only the next one leaves.
TEST_F(LifecycleTest, TheBackKeyClosesTheNewGameQuestionBeforeItLeavesTheTable) {
    startManaged();
    scene->confirmNewGame();
    ASSERT_TRUE(scene->getNewGamePopup()->isShown());
    const std::size_t before = sent.size();
    EXPECT_TRUE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
    run(1.0);
    EXPECT_FALSE(scene->getNewGamePopup()->isShown());
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(SceneManager::instance().currentScene(), scene);
    EXPECT_EQ(countOf("new", before), 0u);
    EXPECT_TRUE(humanTurn());

    EXPECT_TRUE(stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK));
    run(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<StandInMenu>(SceneManager::instance().currentScene()));
}

TEST_F(LifecycleTest, ALayoutPassPutsTheGridAndSeatsBackInPlace) {
    startManaged();
    auto grid = scene->getCardViewManager()->getDiscardView();
    const Point gridAt{grid->x(), grid->y()};
    const Point seatAt{human()->x(), human()->y()};
    const Rectangle area = scene->getGameArea();
    grid->setX(gridAt.x + 50.0f);
    human()->setY(seatAt.y - 80.0f);
    scene->recalcLayout();
    EXPECT_EQ(scene->getGameArea().height, area.height);
    // Centred across, where the seats leave it room (the labels' turn style, which changed since, sizes
    // them by under a unit).
    EXPECT_FLOAT_EQ(grid->x(), area.width * 0.5f);
    EXPECT_NEAR(grid->y(), gridAt.y, 0.5f);
    EXPECT_FLOAT_EQ(human()->x(), seatAt.x);
    EXPECT_FLOAT_EQ(human()->y(), seatAt.y);
    EXPECT_TRUE(humanTurn());
}

}  // namespace
}  // namespace talvane::testing
