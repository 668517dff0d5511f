// The rule engine behind one table, driven only by command records (JsonCmd). Every command runs to the end
// synchronously; a refused command leaves the state unchanged and says why in the record's lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"

namespace talvane {

class CardManager;
class DicStore;
class PlayerManager;
class Player;
class StrongAI;
class RecvDataNewGame;

class TalvaneGameEngine {
  public:
    // The store of the saved game and its record's field.
    static constexpr char SAVE_STORE[] = "Save";
    static constexpr char SAVE_FIELD[] = "save1";
    // The states. Arrays, so that each has one address in every translation unit and states compare as
    // pointers.
    static constexpr char STATE_NONE[] = "none";
    static constexpr char STATE_WAIT_INIT[] = "wait_init";
    static constexpr char STATE_WAIT_NEW[] = "wait_new";
    static constexpr char STATE_WAIT_DISCARD7[] = "wait_discard7";
    static constexpr char STATE_WAIT_START[] = "start";
    static constexpr char STATE_WAIT_DISCARD[] = "wait_discard";
    static constexpr char STATE_WAIT_DISCARD_JOKER_BEHAVE[] = "wait_discard_jb";
    static constexpr char STATE_WAIT_DISCARD_JOKER_RECIVE_ASK[] = "wait_discard_jra";
    static constexpr char STATE_DISCARDING[] = "discarding";
    static constexpr char STATE_GAME_COMPLETE[] = "game_complete";
    static constexpr char STATE_END[] = "end";
    static constexpr const char* VERSION = "1.0";
    // Upper bound on the automatic steps of one "gSkip"; a game needs a few hundred at most.
    static constexpr int32_t GAME_SKIP_MAX_STEPS = 100000;

    // Milliseconds since the program started (seeds a deal when no seed is given).
    using ClockMs = std::function<int64_t()>;
    // Uniform numbers in [0, 1) for the computer players' choices.
    using Uniform = std::function<double()>;

    TalvaneGameEngine();
    TalvaneGameEngine(ClockMs clock, Uniform uniform);
    ~TalvaneGameEngine();
    TalvaneGameEngine(const TalvaneGameEngine&) = delete;
    TalvaneGameEngine& operator=(const TalvaneGameEngine&) = delete;

    JsonCmd& recvCmd(JsonCmd& jsonCmd);
    // The console's entry: params split on single spaces; prints "[e] " lines and "[eP] " prompts.
    // Does nothing unless a console is attached.
    void recvCmdStr(const std::string& command, const std::string& params);
    void attachConsole(std::function<void(const std::string&)> printLine) { mConsole = std::move(printLine); }
    // Appends a line to the command in progress.
    void sendCmd(std::string_view message);

    CardManager* getCardManager() const { return mCardManager.get(); }
    PlayerManager* getPlayerManager() const { return mPlayerManager.get(); }
    // The strong level's search and what it noted in the game under way; seeded from the platform's random
    // source unless a caller sets its seed.
    StrongAI& getStrongAI() const { return *mStrongAI; }
    // True while a command runs inside another one (the steps of "gSkip").
    bool isNestedCommand() const { return mJsonObj && mJsonObj->immediate; }
    // True during a step of "gSkip" whose reply the next step replaces (what only that reply carries may be
    // left out until "gSkip" stops on it).
    bool isQuietStep() const { return mQuietSteps; }
    std::string getState() const { return mState; }
    int32_t getSeed() const { return mSeed; }
    int32_t getGameCompleteNum() const { return mGameCompleteNum; }
    double nextRandom() { return mUniform(); }
    void setUniform(Uniform uniform) { mUniform = std::move(uniform); }
    void setClock(ClockMs clock) { mClock = std::move(clock); }

    static ClockMs defaultClock();
    // UniformSource numbers from the given seed, or from a seed the system picks.
    static Uniform seededUniform(uint32_t seed);
    static Uniform defaultUniform();

  private:
    struct Command;
    static const Command* findCommand(const std::string& name);
    // Runs the handler of c (nothing: an unknown command) on cmd as the command in progress, then sets the
    // prompt, state and result.
    JsonCmd& dispatch(JsonCmd& cmd, const Command* c);
    // The handler of c on cmd, then its prompt; the handler's outcome. A handler that throws is refused with
    // the error's line (the state of a play under way goes back to wait_discard). Used by dispatch and by
    // each step of "gSkip", which sets the record's state and result itself.
    bool runHandler(JsonCmd& cmd, const Command& c);

    bool checkValidCmd(const char* validState, bool sendError = true);
    void addPrompt(JsonCmd& cmd);
    void beginLoop();
    void endLoop(JsonCmd& cmd);
    RecvDataSubGameInfo createGameInfo(const Player* player, const Player* nextPlayer) const;
    // Fills g in place (keeping its buffers) with the snapshot of createGameInfo.
    void fillGameInfo(RecvDataSubGameInfo& g, const Player* player, const Player* nextPlayer) const;

    // The game flow (TalvaneGameEngine.cpp).
    bool cmdInit(JsonCmd& cmd);
    bool cmdNew(JsonCmd& cmd);
    bool cmdDiscard7(JsonCmd& cmd);
    bool cmdStart(JsonCmd& cmd);
    bool cmdDiscard(JsonCmd& cmd);
    // "discard" with [current id, "auto"], leaving the record's parameters as they are (the steps of
    // "gSkip").
    bool cmdDiscardAuto(JsonCmd& cmd);
    bool cmdDiscardJokerBehave(JsonCmd& cmd);
    bool cmdDiscardJokerReciveAsk(JsonCmd& cmd);
    // Under "JkReType" 2 a strong seat answers a hand-over question sent without an answer, or with "auto"
    // for the pending seat and Joker (any other "auto" answer is left to be refused or read as "false").
    void answerHandOverForStrongSeat(JsonCmd& cmd);
    bool cmdGameSkip(JsonCmd& cmd);
    bool cmdEnd(JsonCmd& cmd);

    // The queries and table texts (TalvaneGameEngineQueries.cpp).
    bool cmdCanExecute(JsonCmd& cmd);
    bool cmdCanSelect(JsonCmd& cmd);
    // [card string] of the current seat's hand: why it cannot be played now (UnplayableReason).
    bool cmdGetUnplayableReason(JsonCmd& cmd);
    bool cmdCanPass(JsonCmd& cmd);
    bool cmdGetSelectableCards(JsonCmd& cmd);
    bool cmdGetNextPlayerRank(JsonCmd& cmd);
    bool cmdGetPlayersInfo(JsonCmd& cmd);
    bool cmdSortSelectedCards(JsonCmd& cmd);
    bool cmdGetCardSuitOrders(JsonCmd& cmd);
    bool cmdHint(JsonCmd& cmd);
    bool cmdPrint(JsonCmd& cmd);
    bool cmdPrintTe(JsonCmd& cmd);
    bool cmdPrintRecreateTe(JsonCmd& cmd);
    // The selection text of "cS" and "gSc": the current selection, then the new card.
    static std::string selectionText(const JsonCmd& cmd);
    std::string teText() const;

    // The stores and the saved game (TalvaneGameEngineStores.cpp).
    bool cmdSave(JsonCmd& cmd);
    bool cmdLoad(JsonCmd& cmd);
    // Shared body of "setR", "setS" and "setSc".
    bool setDicValue(JsonCmd& cmd, DicStore& store, const std::string& refusedLine,
                     const std::string& doneLine);
    bool cmdGetRule(JsonCmd& cmd);
    bool cmdSetRule(JsonCmd& cmd);
    bool cmdResetRule(JsonCmd& cmd);
    bool cmdListRule(JsonCmd& cmd);
    bool cmdGetSetting(JsonCmd& cmd);
    bool cmdSetSetting(JsonCmd& cmd);
    bool cmdResetSetting(JsonCmd& cmd);
    bool cmdListSetting(JsonCmd& cmd);
    bool cmdGetScore(JsonCmd& cmd);
    bool cmdSetScore(JsonCmd& cmd);
    bool cmdResetScore(JsonCmd& cmd);
    bool cmdListScore(JsonCmd& cmd);

    // Always one of the STATE_ constants, so states compare as pointers.
    const char* mState = STATE_NONE;
    // Catalogue texts of the per-turn lines, translated once per engine.
    std::string mTextTurnFormat;
    std::string mTextInputCards;
    std::string mTextNextTurn;
    // The Joker prompts: the forced play's format ("{0}": the Jokers to exchange) and the hand-over question.
    std::string mTextJokerBehaveFormat;
    std::string mTextJokerAsk;
    // The wait_discard prompt of each seat, made from its id, name and type; names only change at "new",
    // which drops the prompts of seats that changed or went, and "load", which clears them.
    struct TurnPrompt {
        const Player* seat;
        int32_t id;
        std::string name;
        bool human;
        std::string text;
    };
    std::vector<TurnPrompt> mTurnPrompts;
    int32_t mSeed = 0;
    int32_t mGameCompleteNum = 0;
    std::unique_ptr<CardManager> mCardManager;
    std::unique_ptr<PlayerManager> mPlayerManager;
    std::unique_ptr<StrongAI> mStrongAI;
    JsonCmd* mJsonObj = nullptr;
    // While a step of "gSkip" runs: its play reply's snapshot is left out unless the game ends.
    bool mQuietSteps = false;
    // The snapshot the last step of "gSkip" left out: where it goes (in the record's reply) and for whom.
    struct PendingInfo {
        std::optional<RecvDataSubGameInfo>* info = nullptr;
        const Player* player = nullptr;
        const Player* next = nullptr;
    };
    PendingInfo mPendingInfo;
    // The reply of the last "new", reused by the next one when no record holds it.
    std::shared_ptr<RecvDataNewGame> mNewGameReply;
    ClockMs mClock;
    Uniform mUniform;
    std::function<void(const std::string&)> mConsole;
};

}  // namespace talvane
