// The commands of one game as the table sends them, and their pacing: the deal's "discard7" and "start",
// then each turn's play (a computer seat's after a short wait scaled by the game speed, the human's at once),
// the Joker steps, automatic passing, the game skip once the human is out, and in demo mode the next game
// after the result. Each reply is handed to the animation manager with its list; the list's end calls the
// loop back. Owned by its GameScene; it sends through the table's engine client and acts on the views the
// scene's TableHost gives.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/view/infoView/TurnLog.hpp"
#include "platform/time/Timer.hpp"
#include "playingcards/json/JsonCmd.hpp"

namespace talvane {

class Clock;
class RecvDataSubGameInfo;
class HumanSelection;
class TableEngine;
class TableHost;

class TurnLoop {
  public:
    // Seconds (at time scale 1) between a play's reply and its animation.
    static constexpr double CPU_PROC_TIME = 0.5;
    // Seconds (at time scale 1) between looks at a strong seat's search on the worker.
    static constexpr double THINKING_POLL = 1.0 / 60.0;
    // Seconds before a game skip is sent, and, in demo mode, before the next game starts.
    static constexpr double GAME_SKIP_DELAY = 0.05;
    static constexpr double DEMO_NEXT_GAME_DELAY = 2.0;

    TurnLoop(TableEngine& engine, TableHost& host, HumanSelection& selection, Clock& clock)
        : mEngine(engine), mHost(host), mSelection(selection), mClock(clock) {}
    ~TurnLoop() { cancelTimers(); }
    TurnLoop(const TurnLoop&) = delete;
    TurnLoop& operator=(const TurnLoop&) = delete;

    // A new game from the engine: the seats, the deck pile and the deal, then "discard7". `reply` is the
    // answer to "new".
    void onNewGameReply(const JsonCmd& reply);
    // "discard7" (only in its state), its animation, then "start".
    void sendDiscard7();
    // The start announcement when `reply` reads as a start record, then the first turn.
    void onStartReply(const JsonCmd& reply);

    // Branches on the engine state: a seat's turn (the current seat is read from `reply` when it names the
    // next one; none keeps it), the Joker's forced play, or the Joker question; else the loop stops.
    void beginLoop(const JsonCmd* reply);
    // After a turn's reply: the announcements of finishes and of the game's end, then beginLoop.
    void endLoop(const JsonCmd& reply);
    // The holder of `jokerCardStr` is asked whether it takes the Joker back. Under the asking rule the human
    // sees the question (not in demo mode) and a computer seat leaves the answer to the engine ("auto":
    // its chooser at the strong level, a refusal at the normal one); otherwise the seat declines at once.
    void askJokerRecieve(int playerId, const std::string& jokerCardStr);

    // The current seat plays `cardsText` ("auto", "pass", "auto pass" or card strings).
    void inputDiscard(const std::string& cardsText);
    void inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve);
    // The same with the answer as the engine reads it: "true", "false" or "auto".
    void answerJokerRecieveAsk(int playerId, const std::string& jokerCardStr, const std::string& answer);
    // Passes for the human when the setting is on and no card can be played; true when it did.
    bool doAutoPass();
    // Once the human is out: skips at once with the setting on, else shows the skip button.
    void doGameSkip();
    void doGameSkipExecute();
    // True while a game skip waits for its send.
    bool isGameSkipPending() const { return mGameSkipTimer && mGameSkipTimer->running(); }
    // In demo mode, the next game starts DEMO_NEXT_GAME_DELAY seconds after the result shows.
    void onResultShown() { armDemoNextGame(); }

    bool getAutoPassed() const { return mAutoPassed; }
    // The human's seat has finished this game (its rank is known); false at every new game.
    bool getHumanPlayerComplete() const { return mHumanPlayerComplete; }
    void setHumanPlayerComplete(bool val) { mHumanPlayerComplete = val; }
    // The game's moments so far (emptied by each new game, read back with a restored one); each entry is
    // handed to the host as it is added, with a caption for the Joker and tunnel moments.
    const TurnLog& log() const { return mLog; }
    // The seats' names as the table shows them.
    std::string seatName(int playerId) const;
    // The log's line of the newest entry of `kind` for `playerId` (any seat for -1); "" when there is none.
    // The announcements carry it as their accessible name.
    std::string lineOf(TurnLog::Kind kind, int playerId = -1) const;
    // The log of the game just put back, from its store; the tunnels and places it (or the table as
    // loaded, `atLoad`) already tells are not told again.
    void restoreLog(const RecvDataSubGameInfo& atLoad);

    // Stops the game skip's and the demo's waits.
    void cancelTimers();
    void cancelGameSkip();
    void cancelDemoNextGame();

  private:
    // Plays the strong seat's thought-out choice once its search is done, looking again each poll until then.
    void awaitThought();
    // A play's reply shown after its pause (the human's own at once, unless passed automatically).
    void showDiscard(const JsonCmd& reply, bool byHuman);
    void onDiscardReply(const JsonCmd& reply);
    void onDiscardJokerBehaveReply(const JsonCmd& reply);
    void onDiscardJokerRecieveAskReply(const JsonCmd& reply);
    void doGameSkipSend();
    void armDemoNextGame();
    // Adds `entry` to the log; with `caption`, the host shows its line over the table.
    void record(TurnLog::Entry entry, bool caption);
    void recordPlay(const JsonCmd& reply);
    // Each seat's Joker mark from the log: the Jokers it took back and has not played since.
    void updateJokerMarks();
    // The finishes, forbidden finishes and newly opened tunnels that `info` tells and the log does not yet.
    void recordGameInfo(const std::optional<RecvDataSubGameInfo>& info);

    TableEngine& mEngine;
    TableHost& mHost;
    HumanSelection& mSelection;
    Clock& mClock;
    bool mHumanPlayerComplete = false;
    // The pass now being played was made by auto pass; false at the start of every turn.
    bool mAutoPassed = false;
    std::unique_ptr<Timer> mGameSkipTimer;
    std::unique_ptr<Timer> mDemoTimer;
    TurnLog mLog;
    // Tunnels already told (left ends 0..3, right ends 4..7) and seats whose place is logged.
    std::array<bool, 8> mToldTunnels{};
    std::set<int> mLoggedPlaces;
};

}  // namespace talvane
