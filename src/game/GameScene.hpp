// The table scene and the only driver of its game engine: every command is a JsonCmd record sent through
// one private step. Each reply that changes the table becomes a list of animations; when a list has run
// the scene sends the next command (a computer seat's play after a short pause, scaled by the game speed)
// or enables the human's input. It also holds the human's card selection, the three action button sets,
// the new-game confirmation and the game skip. A demo option lets the scene play the human's seat too.
// Lifecycle: the game is saved after every turn's reply and whenever the scene is left; a new scene puts
// the saved game back on the table (load) once its card views exist.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TimeLineCustom.hpp"
#include "framework/SceneBase.hpp"
#include "game/view/GameViewHost.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Timer.hpp"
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
class KeyboardEvent;
class PlayerView;
class PlayerViewManager;
class Popup;
class TalvaneGameEngine;
class TouchEvent;

class GameScene : public SceneBase, public GameViewHost {
  public:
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
    static inline const std::string HELP_PATH = "/{0}/";
    static inline const std::string HELP_PAGE = "talvane";

    // Sees every command record the scene sends, after the engine filled it in (tests, diagnostics).
    using CommandObserver = std::function<void(const JsonCmd&)>;

    // Read when a scene is made: the human's seat plays by itself (the engine chooses), a Joker offer is
    // declined and a finished game is followed by the next one after DEMO_NEXT_GAME_DELAY seconds.
    static void setDemoMode(bool val) { sDemoMode = val; }
    static bool isDemoMode() { return sDemoMode; }
    // The runtime clock the one-shot timers run on; must outlive every scene made after the call. Without
    // one the scenes use a process-wide clock that the runtime must then advance (defaultClock()).
    static void setClock(Clock* clock) { sClock = clock; }
    static Clock& defaultClock();
    // Applies to scenes made after the call.
    static void setCommandObserver(CommandObserver observer) { sObserver = std::move(observer); }
    // The [0, 1) source of the computer players of scenes made after the call (none: the engine's default).
    static void setEngineUniform(std::function<double()> uniform) { sEngineUniform = std::move(uniform); }

    GameScene();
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
    // The Back key (while current) goes to the menu with a click; other keys are ignored.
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

    PlayerViewManager* getPlayerViewManager() const { return mPlayerViewManager.get(); }
    AnimationManager* getAnimationManager() const { return mAnimationManager.get(); }
    const std::shared_ptr<TimeLineCustom>& getUITimeline() const { return mUITimeline; }
    const std::shared_ptr<TimeLineCustom>& getMainTimeline() const { return mMainTimeline; }
    const std::string& mHumanInputType() const { return mHumanInputType_; }
    const std::string& getEngineState() const { return mEngineState; }
    bool getAutoPassed() const { return mAutoPassed; }
    bool getHumanPlayerComplete() const { return mHumanPlayerComplete; }
    void setHumanPlayerComplete(bool val) { mHumanPlayerComplete = val; }
    int getCardSelectMode() const { return mCardSelectdMode; }
    // True once the card views, the grid and the animation manager exist.
    bool isReady() const { return mAnimationManager != nullptr; }

    // Engine queries, one command each. getRule: 0 when the query fails.
    int getRule(const std::string& key);
    std::optional<std::string> getNextPlayerRank(int playerId, bool isNumber = false);

    // Turn entry points.
    void inputDiscard(const std::string& cardsText);
    void inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve);
    void beginLoop(const JsonCmd* reply);
    void endLoop(const JsonCmd& reply);
    void onNextGame();
    void doGameSkip();
    void doGameSkipExecute();
    void reportTotalScore();
    // Asks first (the "新規" button); OK ends the game in progress and starts the next.
    void confirmNewGame();
    // The 新規 button's tap from the keyboard: asks as the button does, when a tap on it would reach it.
    bool askNewGame() { return activateItem("newButtonMC"); }
    void enableInput();
    void disableInput();
    bool doAutoPass();
    void updateSetting();
    void reset();
    void pauseScene();
    void resumeScene();
    bool isPaused() const { return mPaused; }

    // Selection.
    bool canSelect(const CardView& card);
    bool canSelect(const CardView& card, const std::string& selectedCardsStr);
    bool canExecute();
    bool canPass();
    void onButtonCancel();
    std::string getSelectedCardsStr() const { return mSelectedCardsStr.value_or(""); }
    int getSelectedCardsNum() const { return static_cast<int>(mSelectedCards.size()); }
    const std::vector<std::shared_ptr<CardView>>& getSelectedCards() const { return mSelectedCards; }
    // Gray faces of the human's hand from the engine's answers.
    void updateGlayCards();
    // Touch handling on the table (game layer and background); stage coordinates.
    void onTouchDown(Point global);
    void onTouchUp(Point global);

    DiscardButtonManager* getDiscardButtonManager() const { return mDiscardButtonManager.get(); }
    DiscardJokerRecieveAskButtonManager* getDiscardJokerRecieveAskButtonManager() const {
        return mDiscardJokerRecieveAskButtonManager.get();
    }
    GameSkipButtonManager* getGameSkipButtonManager() const { return mGameSkipButtonManager.get(); }
    // The result popup is up: in demo mode the next game starts two seconds from now, so the result is seen.
    void onResultShown();
    ButtonManager* getCurrentButtonManager() const { return mCurrentButtonManager; }
    const std::shared_ptr<Popup>& getNewGamePopup() const { return mNewGamePopup; }
    const std::shared_ptr<Popup>& getPausePopup() const { return mPausePopup; }
    const std::shared_ptr<Quad>& getTopStrip() const { return mTopStrip; }
    // The template of the action buttons (taken out of the scene by the first button set).
    const std::shared_ptr<DisplayObject>& getDiscardButtonTemplate() const { return mDiscardButtonTemplate; }

  protected:
    bool onSceneBuilt() override;

  private:
    // In demo mode, (re)starts the two-second wait before the next game.
    void armDemoNextGame();
    JsonCmd send(JsonCmd cmd);
    JsonCmd send(const std::string& cmd, nlohmann::json params = nlohmann::json::array());
    int getSetting(const std::string& key);
    void onCardViewsCreated();
    void showMyAdText();
    // True when the scene's topmost child is a modal popup on display.
    bool isTopModalPopup() const;
    void computeGameArea();
    void onNewGameReply(const JsonCmd& reply);
    void sendDiscard7();
    void onDiscardReply(const JsonCmd& reply);
    void onDiscardJokerBehaveReply(const JsonCmd& reply);
    void onDiscardJokerRecieveAskReply(const JsonCmd& reply);
    void onStartReply(const JsonCmd& reply);
    void doGameSkipSend();
    std::shared_ptr<PlayerView> currentPlayer() const;
    void onTableTouch(TouchEvent& event, DisplayObject* object);
    void addSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation = true);
    void removeSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation = true);
    void clearSelectedCards(bool isAnimation = true);
    void updateSelectedCardsStr();
    void addSelectableCards(const std::optional<std::string>& cardStr);
    void showCurrentButtons();
    void setTimeScale(double scale);

    static inline bool sDemoMode = false;
    static inline Clock* sClock = nullptr;
    static inline CommandObserver sObserver;
    static inline std::function<double()> sEngineUniform;

    Clock& mClock;
    CommandObserver mObserver;
    bool mDemo;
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

    std::vector<std::shared_ptr<CardView>> mSelectedCards;
    std::optional<std::string> mSelectedCardsStr;
    std::shared_ptr<CardView> mSelectedCard;

    double mCPUProcTime = CPU_PROC_TIME;
    std::string mEngineState = "none";
    std::string mHumanInputType_ = HUMAN_INPUT_TYPE_DISABLE;
    bool mAutoPass = false;
    bool mGameSkip = false;
    bool mAutoPassed = false;
    int mCardSelectdMode = CARD_SELECT_MODE_QUICK;
    bool mHumanPlayerComplete = false;
    double mTimeScale = 1.0;

    std::shared_ptr<TimeLineCustom> mMainTimeline;
    std::shared_ptr<TimeLineCustom> mUITimeline;
    std::shared_ptr<Popup> mPausePopup;
    std::shared_ptr<Popup> mNewGamePopup;
    std::shared_ptr<Quad> mTopStrip;
    std::unique_ptr<Timer> mGameSkipTimer;
    std::unique_ptr<Timer> mDemoTimer;
    bool mPaused = false;
    std::vector<std::pair<DisplayObject*, EventDispatcher::ListenerId>> mTouchListeners;
};

}  // namespace talvane
