// The table scene and the only driver of its game engine: every command is a JsonCmd record sent through
// one private step. The scene owns the engine, the table's views, the three action button sets, the
// timelines, the settings and the lifecycle (pause, hide and show, save on every turn and when left); its
// three collaborators hold the rest: TurnLoop (the commands of a game and their pacing), HumanSelection
// (the human's cards and touches) and GameRestore (a saved game put back on the table at start). What the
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
#include "game/TurnLoop.hpp"
#include "game/view/GameViewHost.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/time/Clock.hpp"
#include "playingcards/json/JsonCmd.hpp"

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
class KeyboardEvent;
class MyAdText;
class PlayerView;
class PlayerViewManager;
class Popup;
class TalvaneGameEngine;
class Stage;
class TouchEvent;

class GameScene : public SceneBase, public GameViewHost {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "GameScene";
    static inline const std::string HUMAN_INPUT_TYPE_DISABLE = "disable";
    static inline const std::string HUMAN_INPUT_TYPE_DISCARD = "discard";
    static inline const std::string HUMAN_INPUT_TYPE_DISCARD_JOKER_RECIEVE_ASK = "discardJra";
    static constexpr int CARD_SELECT_MODE_QUICK = 0;
    static constexpr int CARD_SELECT_MODE_NORMAL = 1;
    static constexpr int PLAYER_TYPE_HUMAN = 1;
    static constexpr int PLAYER_TYPE_CPU = 2;
    // Seconds (at time scale 1) between a play's reply and its animation.
    static constexpr double CPU_PROC_TIME = 0.5;
    // Seconds before a game skip is sent, and, in demo mode, before the next game starts.
    static constexpr double GAME_SKIP_DELAY = 0.05;
    static constexpr double DEMO_NEXT_GAME_DELAY = 2.0;
    // The bar behind the top text buttons: its opacity, the buttons' margin from the window's edges and
    // gap between neighbours (units).
    static constexpr float TOP_BAR_ALPHA = 0.5f;
    static constexpr float TOP_BUTTON_MARGIN = 6.0f;
    static constexpr float TOP_BUTTON_GAP = 10.0f;
    // The row of the top buttons' centres (units).
    static constexpr float TOP_BUTTON_Y = 18.0f;
    // The brightening of a hand card under the mouse.
    static constexpr float HOVER_BRIGHTNESS = 0.12f;
    // The large-cards setting's scale of the human's hand.
    static constexpr float LARGE_HAND_SCALE = 1.2f;
    // Texture names of the four-colour deck end in this (clubs and diamonds; the rest are shared).
    static inline const std::string FOUR_COLOR_SUFFIX = "_4c";
    // Units between the reason line for an unplayable card and the top a raised card reaches.
    static constexpr float HINT_GAP = 8.0f;
    static inline const std::string HELP_PATH = "/{0}/";
    static inline const std::string HELP_PAGE = "talvane";

    using CommandObserver = GameSceneContext::CommandObserver;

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
    // The Back key (while current) goes to the menu with a click; the keys of keyboard play (KeyboardPlay)
    // act on the table; other keys are ignored.
    void onKeyDown(KeyboardEvent& event) override;

    // Stores the engine's game; false (and the engine's reason on its output) when the store failed.
    bool save();
    // Puts the saved game on the table with no sound and no animation of what already happened; false
    // when there was nothing to load and a fresh game was started instead. Needs the card views: the
    // scene runs it itself once they exist.
    bool load();

    // GameViewHost
    std::shared_ptr<GameLayer> getGameLayer() override { return mGameLayer; }
    Rectangle getGameArea() const override { return mGameArea; }
    TimeLineCustom& getAnimationTimeline() override;
    std::vector<int> getCardSuitOrder() override;
    std::string getHumanInputType() const override { return mHumanInputType_; }
    Clock& getClock() override { return mClock; }
    std::shared_ptr<Texture> getTexture(const std::string& name) override;
    CardViewManager* getCardViewManager() override { return mCardViewManager.get(); }
    float getTopBarHeight() const override { return mTopStrip ? mTopStrip->rectHeight() : 0.0f; }
    // The human's hand at LARGE_HAND_SCALE with the large-cards setting on.
    float getHandScale() const override;
    // On a short table (PlayerViewLayout::isShortTable) the band the seats leave for the grid; else none.
    std::optional<Rectangle> getGridRoom() const override;
    // The grid and the tunnel labels follow the seats.
    void onSeatsPlaced() override;
    // The rule "nPass", from the rules' store.
    std::optional<int> getPassLimit() override;

    PlayerViewManager* getPlayerViewManager() const { return mPlayerViewManager.get(); }
    AnimationManager* getAnimationManager() const { return mAnimationManager.get(); }
    const std::shared_ptr<TimeLineCustom>& getUITimeline() const { return mUITimeline; }
    const std::shared_ptr<TimeLineCustom>& getMainTimeline() const { return mMainTimeline; }
    const std::string& mHumanInputType() const { return mHumanInputType_; }
    const std::string& getEngineState() const { return mEngineState; }
    bool getAutoPassed() const { return mTurnLoop.getAutoPassed(); }
    bool getHumanPlayerComplete() const { return mHumanPlayerComplete; }
    void setHumanPlayerComplete(bool val) { mHumanPlayerComplete = val; }
    int getCardSelectMode() const { return mCardSelectdMode; }
    bool isDemo() const { return mContext.demo; }
    // True once the card views, the grid and the animation manager exist.
    bool isReady() const { return mAnimationManager != nullptr; }

    // Engine queries, one command each. getRule: 0 when the query fails.
    int getRule(const std::string& key);
    std::optional<std::string> getNextPlayerRank(int playerId, bool isNumber = false);

    // Turn entry points (TurnLoop).
    void inputDiscard(const std::string& cardsText) { mTurnLoop.inputDiscard(cardsText); }
    void inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve) {
        mTurnLoop.inputDiscardJokerRecieveAsk(playerId, jokerCardStr, isRecieve);
    }
    void beginLoop(const JsonCmd* reply) { mTurnLoop.beginLoop(reply); }
    void endLoop(const JsonCmd& reply) { mTurnLoop.endLoop(reply); }
    void doGameSkip() { mTurnLoop.doGameSkip(); }
    void doGameSkipExecute() { mTurnLoop.doGameSkipExecute(); }
    bool doAutoPass() { return mTurnLoop.doAutoPass(); }
    // The result popup is up: in demo mode the next game starts two seconds from now, so the result is seen.
    void onResultShown() { mTurnLoop.onResultShown(); }
    // Reset, then a new game from the engine, dealt.
    void onNextGame();
    void reportTotalScore();
    // Asks first (the "新規" button); OK ends the game in progress and starts the next.
    void confirmNewGame();
    // The 新規 button's tap from the keyboard: asks as the button does, when a tap on it would reach it.
    bool askNewGame() { return activateItem("newButtonMC"); }
    // Pushes the in-game help ("ヘルプ"): how to play, over the table, which pauses meanwhile. The keyboard
    // reaches it through SceneBase::openHelp, which taps the ヘルプ button when a tap would reach it.
    void showHelp();
    // The pass button's action: a pass that would put the human out (the pass limit reached) asks first
    // and passes only on OK; any other pass is sent at once.
    void requestPass();
    // Passes the human may still make before the next one puts them out; -1 without a limit.
    int passesLeft();
    // Says in one line near the hand why `card` cannot be played (engine query "gUr"); nothing when it can.
    void showUnplayableReason(const CardView& card);
    // The play the strong computer level would make for the human now, raised as a selection (a pass is
    // said in the line above the hand). Only on the human's own turn; changes nothing in the game.
    void showHint();
    // One line just above the human's hand, clear of the player's name and pass count.
    void showHandLine(const std::string& text);
    void enableInput();
    void disableInput();
    void updateSetting();
    void reset();
    void pauseScene();
    void resumeScene();
    bool isPaused() const { return mPaused; }

    // Selection (HumanSelection).
    bool canSelect(const CardView& card) { return mSelection.canSelect(card); }
    bool canSelect(const CardView& card, const std::string& selectedCardsStr) {
        return mSelection.canSelect(card, selectedCardsStr);
    }
    bool canExecute() { return mSelection.canExecute(); }
    bool canPass() { return mSelection.canPass(); }
    void onButtonCancel() { mSelection.onButtonCancel(); }
    std::string getSelectedCardsStr() const { return mSelection.getSelectedCardsStr(); }
    int getSelectedCardsNum() const { return mSelection.getSelectedCardsNum(); }
    const std::vector<std::shared_ptr<CardView>>& getSelectedCards() const {
        return mSelection.getSelectedCards();
    }
    // Gray faces of the human's hand from the engine's answers.
    void updateGrayCards() { mSelection.updateGrayCards(); }
    // Touch handling on the table (game layer and background); stage coordinates. A touch that begins
    // resumes the scene first.
    void onTouchDown(Point global);
    void onTouchUp(Point global) { mSelection.onTouchUp(global); }
    // A tap on a card of the hand (the keyboard's Space).
    void touchCard(const std::shared_ptr<CardView>& card) { mSelection.touchCard(card); }
    const KeyboardPlay& keyboard() const { return mKeyboard; }

    DiscardButtonManager* getDiscardButtonManager() const { return mDiscardButtonManager.get(); }
    DiscardJokerRecieveAskButtonManager* getDiscardJokerRecieveAskButtonManager() const {
        return mDiscardJokerRecieveAskButtonManager.get();
    }
    GameSkipButtonManager* getGameSkipButtonManager() const { return mGameSkipButtonManager.get(); }
    ButtonManager* getCurrentButtonManager() const { return mCurrentButtonManager; }
    const std::shared_ptr<Popup>& getNewGamePopup() const { return mNewGamePopup; }
    const std::shared_ptr<Popup>& getPausePopup() const { return mPausePopup; }
    // The own-app text line under the table, or null.
    const MyAdText* getMyAdText() const { return mMyAdText.get(); }
    const std::shared_ptr<Popup>& getPassWarningPopup() const { return mPassWarningPopup; }
    HintLine* getHintLine() const { return mHintLine.get(); }
    const std::shared_ptr<Quad>& getTopStrip() const { return mTopStrip; }
    // The template of the action buttons (taken out of the scene by the first button set).
    const std::shared_ptr<DisplayObject>& getDiscardButtonTemplate() const { return mDiscardButtonTemplate; }

  protected:
    bool onSceneBuilt() override;

  private:
    friend class TurnLoop;
    friend class HumanSelection;
    friend class GameRestore;

    // The one send step: the engine fills the record in, its state is kept, the observer sees it, and a
    // reply that ends a turn is followed by a save.
    JsonCmd send(JsonCmd cmd);
    JsonCmd send(const std::string& cmd, nlohmann::json params = nlohmann::json::array());
    int getSetting(const std::string& key);
    void onCardViewsCreated();
    void showMyAdText();
    // True when the scene's topmost child is a modal popup on display.
    bool isTopModalPopup() const;
    void computeGameArea();
    void placeTopButtons();
    std::shared_ptr<PlayerView> currentPlayer() const;
    void onTableTouch(TouchEvent& event, DisplayObject* object);
    void onHover(Point global);
    void showCurrentButtons();
    void setTimeScale(double scale);

    const GameSceneContext mContext;
    Clock& mClock;
    std::unique_ptr<TalvaneGameEngine> mGameEngine;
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

    std::string mEngineState = "none";
    std::string mHumanInputType_ = HUMAN_INPUT_TYPE_DISABLE;
    bool mAutoPass = false;
    // The four-colour deck setting the card views were last given (-1 before the first reading).
    int mFourColor = -1;
    bool mGameSkip = false;
    int mCardSelectdMode = CARD_SELECT_MODE_QUICK;
    bool mHumanPlayerComplete = false;
    double mTimeScale = 1.0;

    std::shared_ptr<TimeLineCustom> mMainTimeline;
    std::shared_ptr<TimeLineCustom> mUITimeline;
    std::shared_ptr<Popup> mPausePopup;
    std::shared_ptr<Popup> mNewGamePopup;
    std::unique_ptr<MyAdText> mMyAdText;
    std::shared_ptr<Popup> mPassWarningPopup;
    std::unique_ptr<HintLine> mHintLine;
    std::shared_ptr<Quad> mTopStrip;
    bool mPaused = false;
    std::vector<std::pair<DisplayObject*, EventDispatcher::ListenerId>> mTouchListeners;
    std::weak_ptr<Stage> mHoverStage;
    EventDispatcher::ListenerId mHoverListener = 0;
    std::weak_ptr<CardView> mHoveredCard;

    HumanSelection mSelection;
    TurnLoop mTurnLoop;
    KeyboardPlay mKeyboard;
};

}  // namespace talvane
