// The app's one client of the game engine: it owns a TalvaneGameEngine, sends every command through one
// step (the engine fills the record in, its state is kept, an observer sees the record, and at a table a
// reply that ends a turn is followed by a save) and answers the table's questions as typed values. The
// table scene and its collaborators, the option screens and the menu's saved-game check all use it; off
// the table it only reads and writes the persisted stores.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameSceneContext.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/strong/StrongRequest.hpp"

namespace talvane {

class TalvaneGameEngine;
class RecvDataHint;

class TableEngine {
  public:
    using CommandObserver = GameSceneContext::CommandObserver;
    // The three persisted stores the engine reads and writes ("getR"/"getS"/"getSc" and their kin).
    enum class Store { Rule, Setting, Score };

    // A table's client: the context's clock seeds the deal, its random source drives the computer seats,
    // its observer sees every record, and each turn-ending reply is followed by "save".
    explicit TableEngine(const GameSceneContext& context);
    // A client without a table: it never deals (its clock and random source are fixed and never read) and
    // never saves by itself; for the stores and the saved-game check.
    static std::unique_ptr<TableEngine> withoutTable(CommandObserver observer = {});
    ~TableEngine();
    TableEngine(const TableEngine&) = delete;
    TableEngine& operator=(const TableEngine&) = delete;

    // The one send step.
    JsonCmd send(JsonCmd cmd);
    JsonCmd send(const std::string& cmd, nlohmann::json params = nlohmann::json::array());
    // The engine state the last reply named ("none" before the first).
    const std::string& state() const { return mState; }
    bool inState(const char* state) const { return mState == state; }
    // Stores the engine's game; false (and the engine's reason on its lines) when the store failed.
    bool save();
    // "load" on this client's engine: true when a game in progress (not finished) was put back.
    bool loadsGameInProgress();

    // ---- the human's turn (each false or empty when the engine refuses) -----------------------------
    // Whether `card` may join `selection` (card strings joined by spaces; "" for the card alone). A card
    // the selection's text already names may.
    bool canSelect(const std::string& card, const std::string& selection);
    // For each of `hand`'s cards, whether it may join `selection`, in one answer. Built from as few
    // commands as the answers allow: a card that cannot be played alone joins no selection, and what each
    // card may do alone is asked once per turn (forgotten by any command that may change the hand or the
    // playable sets).
    std::vector<bool> playableCards(const std::vector<std::string>& hand, const std::string& selection);
    bool canExecute(const std::string& selection);
    bool canPass();
    // The playable set holding `card` and `selection` ("gSc"), in the engine's strings.
    std::optional<std::vector<std::string>> selectableCards(const std::string& card,
                                                            const std::string& selection);
    // `selection` in the engine's order of play ("sDs").
    std::optional<std::vector<std::string>> sortedBySuit(const std::string& selection);
    // Why `card` of the current seat's hand cannot be played now, as one sentence; none when it can or
    // the engine refuses.
    std::optional<std::string> unplayableReason(const std::string& card);
    // The play the strong level would make for the current seat now; none when refused. Takes the advice
    // thought out by thinkAhead when it is for this moment (waiting for the rest of it if needed).
    std::shared_ptr<RecvDataHint> hint();

    // ---- thinking off the frame loop ------------------------------------------------------------------
    // When the engine waits on a decision of the strong level (a strong computer seat's play, or the
    // human's hint), starts its search on a worker thread unless one for this moment is already out;
    // true when a decision is on its way (never in a build without threads). The search is bounded by its
    // budget in real milliseconds.
    bool thinkAhead();
    // The command that applies the thought-out decision, once the worker is done and the engine still waits
    // on that very decision; none while it thinks or when the moment has passed (then nothing is kept).
    std::optional<JsonCmd> thought();
    // Whether a search is out and not yet done.
    bool isThinking() const;

    // ---- table facts ----------------------------------------------------------------------------------
    // Suit indices of the grid rows, top to bottom ("gcso"); empty when refused.
    std::vector<int> cardSuitOrder();
    // The place `playerId` finishes in next ("gNPR"); with `asText`, the table's text of it (every place
    // in the digits of the first three).
    std::optional<std::string> nextPlayerRank(int playerId, bool asText = false);

    // ---- the stores -----------------------------------------------------------------------------------
    // The engine's value for `key` (the default where the store lacks it or holds one out of range);
    // 0 when the command fails.
    double get(Store store, std::string_view key) { return read(store, key).value_or(0); }
    // The same, none when the command fails.
    std::optional<double> read(Store store, std::string_view key);
    int rule(std::string_view key) { return static_cast<int>(get(Store::Rule, key)); }
    int setting(std::string_view key) { return static_cast<int>(get(Store::Setting, key)); }
    double score(std::string_view key) { return get(Store::Score, key); }
    // True when the engine stored the value; a refusal (unknown key, unchanged or out-of-range value)
    // leaves the store as it was.
    bool set(Store store, std::string_view key, int value);
    // Every key of the store back to its default.
    bool reset(Store store);
    // Reads the engine's store without a command: for looks the table takes on every frame or texture
    // (the deck's colours, the hand's size, the pass limit), where a command each time would be noise.
    static int peek(Store store, std::string_view key);
    // Whether the store has `key` at all.
    static bool isKnownKey(Store store, std::string_view key);

  private:
    TableEngine(std::unique_ptr<TalvaneGameEngine> engine, CommandObserver observer, bool savesTurns);
    bool playableAlone(const std::string& card);

    // A search on the worker: the request it answers and its future answer.
    struct Thinking {
        StrongRequest request;
        std::future<StrongRequest::Decision> decision;
    };
    // The thought-out command for the pending decision, when the worker answered it (waits for it).
    std::optional<JsonCmd> takeThought(bool wait);

    std::unique_ptr<TalvaneGameEngine> mEngine;
    std::optional<Thinking> mThinking;
    // Searches whose moment passed, kept until they end.
    std::vector<std::future<StrongRequest::Decision>> mRetired;
    CommandObserver mObserver;
    bool mSavesTurns;
    std::string mState = "none";
    // What each card string may do alone in the current turn; cleared by every command that is not a
    // plain question.
    std::map<std::string, bool> mAlone;
};

}  // namespace talvane
