// The table scene: its views, the three action button sets, the timelines, the settings as applied, the
// new-game and pass questions, pause and the lifecycle (pause, hide and show, save when left). The engine
// is reached only through its client, TableEngine, which the scene owns with its collaborators: TurnLoop
// (the commands of a game and their pacing), HumanSelection (the human's cards and touches), GameRestore
// (a saved game put back at start) and KeyboardPlay; they see the scene through TableHost, the button sets
// through ButtonHost and the animations through AnimationHost. What the
// program hands over (clock, command observer, random source, demo flag) comes in a GameSceneContext.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "framework/SceneBase.hpp"
#include "game/GameSceneContext.hpp"
#include "game/HumanSelection.hpp"
#include "game/KeyboardPlay.hpp"
#include "game/TableEngine.hpp"
#include "game/TableHost.hpp"
#include "game/TurnLoop.hpp"
#include "game/view/GameViewHost.hpp"
#include "game/view/animation/AnimationHost.hpp"
#include "game/view/button/ButtonHost.hpp"
#include "game/view/layout/TopBar.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/time/Clock.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

class AnimationManager;
class ButtonManager;
class CardView;
class CardViewManager;
class DiscardButtonManager;
class DiscardJokerRecieveAskButtonManager;
class GameLayer;
class GameSkipButtonManager;
class HintLine;
class TableCaption;
class TurnLogPanel;
class KeyboardEvent;
class MyAdText;
class PlayerView;
class PlayerViewManager;
class Popup;
class Stage;
class TouchEvent;

class GameScene : public SceneBase, public TableHost, public ButtonHost, public AnimationHost {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "GameScene";
    // The large-cards setting's scale of the human's hand.
    static constexpr float LARGE_HAND_SCALE = 1.2f;
    // Texture names of the four-colour deck end in this (clubs and diamonds; the rest are shared).
    static inline const std::string FOUR_COLOR_SUFFIX = "_4c";
    // Units between the reason line for an unplayable card and the top a raised card reaches.
    static constexpr float HINT_GAP = 8.0f;
    static inline const std::string HELP_PATH = "/{0}/";
    static inline const std::string HELP_PAGE = "talvane";
    // Height below the grid that a caption takes (units); a seat label there pushes it aside.
    static constexpr float CAPTION_ROOM = 60.0f;
    // Room a caption leaves above the raised cards for the hand line (units).
    static constexpr float CAPTION_HAND_LINE = 16.0f;
    // The key that opens and closes the turn log.
    static constexpr int KEY_LOG = 'l';

    explicit GameScene(GameSceneContext context = {});
    ~GameScene() override;

    std::vector<SceneItemRecord> newSceneMCParams() const override;
    bool onChildClickCustom(Event& event) override;

    // Scene hooks. Hide pauses, shows the pause popup and saves (not on a desktop computer); show resumes,
    // applies the settings and rebuilds the human's choices, or pauses again under a modal popup. A scene
    // change pauses and saves; disposal ends the engine's game.
    void onHide() override;
    void onShow() override;
    void onSceneChanging() override;
    void dispose() override;
    // Game area, seats, cards, grid and the three button sets laid out again for the app area.
    void recalcLayout() override;
    // The Back key (while current) goes to the menu with a click, or closes the open log; L opens and
    // closes the log (the arrow and page keys scroll it while open); the keys of keyboard play
    // (KeyboardPlay) act on the table; other keys are ignored.
    void onKeyDown(KeyboardEvent& event) override;

    // Puts the saved game on the table with no sound and no animation of what already happened; false
    // when there was nothing to load and a fresh game was started instead. Needs the card views: the
    // scene runs it itself once they exist.
    bool load();

    // The collaborators.
    TableEngine& engine() { return mEngine; }
    const TableEngine& engine() const { return mEngine; }
    HumanSelection& selection() { return mSelection; }
    const HumanSelection& selection() const { return mSelection; }
    TurnLoop& turnLoop() { return mTurnLoop; }
    const TurnLoop& turnLoop() const { return mTurnLoop; }
    const KeyboardPlay& keyboard() const { return mKeyboard; }

    // GameViewHost
    std::shared_ptr<GameLayer> getGameLayer() override { return mGameLayer; }
    Rectangle getGameArea() const override { return mGameArea; }
    TimeLineCustom& getAnimationTimeline() override;
    std::vector<int> getCardSuitOrder() override { return mEngine.cardSuitOrder(); }
    HumanInputType humanInputType() const override { return mHumanInputType; }
    Clock& getClock() override { return mClock; }
    std::shared_ptr<Texture> getTexture(const std::string& name) override;
    CardViewManager* getCardViewManager() override { return mCardViewManager.get(); }
    float getTopBarHeight() const override { return mTopBar.height(); }
    // The human's hand at LARGE_HAND_SCALE with the large-cards setting on.
    float getHandScale() const override;
    // The band the seats leave for the grid (none before the seats exist).
    std::optional<Rectangle> getGridRoom() const override;
    // The grid and the tunnel labels follow the seats.
    void onSeatsPlaced() override;
    // The rule "nPass", from the rules' store.
    std::optional<int> getPassLimit() override;

    // TableHost
    PlayerViewManager* getPlayerViewManager() const override { return mPlayerViewManager.get(); }
    AnimationManager* getAnimationManager() const override { return mAnimationManager.get(); }
    std::shared_ptr<PlayerView> currentPlayer() const override;
    const std::shared_ptr<TimeLineCustom>& getMainTimeline() const override { return mMainTimeline; }
    const std::shared_ptr<TimeLineCustom>& getUITimeline() const override { return mUITimeline; }
    ButtonManager* getCurrentButtonManager() const override { return mCurrentButtonManager; }
    DiscardJokerRecieveAskButtonManager* getDiscardJokerRecieveAskButtonManager() const override {
        return mDiscardJokerRecieveAskButtonManager.get();
    }
    GameSkipButtonManager* getGameSkipButtonManager() const override { return mGameSkipButtonManager.get(); }
    std::vector<std::shared_ptr<DisplayObjectContainer>> topButtons() const override {
        return mTopBar.buttons();
    }
    Point toScene(Point global) const override { return globalToLocal(global); }
    void enableInput() override;
    void disableInput() override;
    void showCurrentButtons() override;
    // One line just above the human's hand, clear of the player's name and pass count.
    void showHandLine(const std::string& text) override;
    // The pass button's action: a pass that would put the human out (the pass limit reached) asks first
    // and passes only on OK; any other pass is sent at once.
    void requestPass() override;
    // Shows a non-empty caption over the table, below the grid, and refreshes an open log panel.
    void onTurnLogged(const std::string& caption) override;
    bool quickCardSelect() const override { return mCardSelectMode == Setting::CARD_SELECT_MODE_QUICK; }
    bool autoPass() const override { return mAutoPass; }
    bool gameSkip() const override { return mGameSkip; }
    bool isDemo() const override { return mContext.demo; }
    void reset() override;
    void onNextGame() override;
    void showMyAdText() override;

    // ButtonHost: the buttons go onto the scene; the selection's questions and the actions go to the
    // selection and the turn loop.
    DisplayObjectContainer& buttonLayer() override { return *this; }
    int selectedCardsNum() const override { return mSelection.getSelectedCardsNum(); }
    bool canPlaySelection() override { return mSelection.canExecute(); }
    bool canPassSelection() override { return mSelection.canPass(); }
    void playSelection() override { mTurnLoop.inputDiscard(mSelection.getSelectedCardsStr()); }
    void cancelSelection() override { mSelection.onButtonCancel(); }
    void showSelectionHint() override { mSelection.showHint(); }
    void answerJokerAsk(int playerId, const std::string& jokerCardStr, bool receive) override {
        mTurnLoop.inputDiscardJokerRecieveAsk(playerId, jokerCardStr, receive);
    }
    void executeGameSkip() override { mTurnLoop.doGameSkipExecute(); }

    // AnimationHost: popups go onto the scene; ranks come from the engine, the log and the steps after an
    // animation from the turn loop.
    std::shared_ptr<DisplayObjectContainer> popupLayer() override {
        return std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
    }
    std::optional<std::string> nextPlayerRank(int playerId, bool asText) override {
        return mEngine.nextPlayerRank(playerId, asText);
    }
    const TurnLog& turnLog() const override { return mTurnLoop.log(); }
    std::string turnLogLine(TurnLog::Kind kind, int playerId = -1) const override {
        return mTurnLoop.lineOf(kind, playerId);
    }
    bool lastPassAutomatic() const override { return mTurnLoop.getAutoPassed(); }
    void skipAfterHumanFinished() override {
        mTurnLoop.setHumanPlayerComplete(true);
        mTurnLoop.doGameSkip();
    }
    void onResultShown() override { mTurnLoop.onResultShown(); }
    // Pushes the score screen over the table.
    void showScores() override;

    // True once the card views, the grid and the animation manager exist.
    bool isReady() const { return mAnimationManager != nullptr; }

    void reportTotalScore() override;
    // Asks first (the "新規" button); OK ends the game in progress and starts the next.
    void confirmNewGame();
    // The 新規 button's tap from the keyboard: asks as the button does, when a tap on it would reach it.
    bool askNewGame() { return activateItem("newButtonMC"); }
    // Pushes the in-game help ("ヘルプ"): how to play, over the table, which pauses meanwhile. The keyboard
    // reaches it through SceneBase::openHelp, which taps the ヘルプ button when a tap would reach it.
    void showHelp();
    // Passes the human may still make before the next one puts them out; -1 without a limit.
    int passesLeft() override;
    // Reads the settings again and applies them (speed, volume, auto pass, game skip, selection mode, the
    // deck's colours and the hand's size).
    void updateSetting();
    void pauseScene();
    void resumeScene();
    bool isPaused() const { return mPaused; }

    DiscardButtonManager* getDiscardButtonManager() const { return mDiscardButtonManager.get(); }
    const std::shared_ptr<Popup>& getNewGamePopup() const { return mNewGamePopup; }
    const std::shared_ptr<Popup>& getPausePopup() const { return mPausePopup; }
    // The own-app text line under the table, or null.
    const MyAdText* getMyAdText() const { return mMyAdText.get(); }
    const std::shared_ptr<Popup>& getPassWarningPopup() const { return mPassWarningPopup; }
    HintLine* getHintLine() const { return mHintLine.get(); }
    TableCaption* getCaption() const override { return mCaption.get(); }
    TurnLogPanel* getTurnLogPanel() const { return mTurnLogPanel.get(); }
    const TopBar& topBar() const { return mTopBar; }
    // The template of the action buttons (taken out of the scene by the first button set).
    const std::shared_ptr<DisplayObject>& getDiscardButtonTemplate() const override {
        return mDiscardButtonTemplate;
    }

  protected:
    bool onSceneBuilt() override;

  private:
    void onCardViewsCreated();
    // True when the scene's topmost child is a modal popup on display.
    bool isTopModalPopup() const;
    // Touch handling on the table (game layer and background); a touch that begins resumes the scene
    // first.
    void onTableTouch(TouchEvent& event, DisplayObject* object);
    void setTimeScale(double scale);

    const GameSceneContext mContext;
    Clock& mClock;
    TableEngine mEngine;
    std::shared_ptr<GameLayer> mGameLayer;
    Rectangle mGameArea;
    std::unique_ptr<CardViewManager> mCardViewManager;
    std::unique_ptr<PlayerViewManager> mPlayerViewManager;
    std::unique_ptr<AnimationManager> mAnimationManager;
    std::unique_ptr<DiscardButtonManager> mDiscardButtonManager;
    std::unique_ptr<DiscardJokerRecieveAskButtonManager> mDiscardJokerRecieveAskButtonManager;
    std::unique_ptr<GameSkipButtonManager> mGameSkipButtonManager;
    ButtonManager* mCurrentButtonManager = nullptr;
    std::shared_ptr<DisplayObject> mDiscardButtonTemplate;

    HumanInputType mHumanInputType = HumanInputType::Disabled;
    bool mAutoPass = false;
    // The four-colour deck setting the card views were last given (-1 before the first reading).
    int mFourColor = -1;
    bool mGameSkip = false;
    int mCardSelectMode = Setting::CARD_SELECT_MODE_QUICK;
    double mTimeScale = 1.0;

    std::shared_ptr<TimeLineCustom> mMainTimeline;
    std::shared_ptr<TimeLineCustom> mUITimeline;
    std::shared_ptr<Popup> mPausePopup;
    std::shared_ptr<Popup> mNewGamePopup;
    std::unique_ptr<MyAdText> mMyAdText;
    std::shared_ptr<Popup> mPassWarningPopup;
    std::unique_ptr<HintLine> mHintLine;
    std::unique_ptr<TableCaption> mCaption;
    std::unique_ptr<TurnLogPanel> mTurnLogPanel;
    TopBar mTopBar;
    bool mPaused = false;
    std::vector<std::pair<DisplayObject*, EventDispatcher::ListenerId>> mTouchListeners;
    std::weak_ptr<Stage> mHoverStage;
    EventDispatcher::ListenerId mHoverListener = 0;

    HumanSelection mSelection;
    TurnLoop mTurnLoop;
    KeyboardPlay mKeyboard;
};

}  // namespace talvane
