// The strong level ("cpuLV" 2) of one engine: the knowledge collected during the game, the search, and the
// translation between the engine's seats and lists and the search's compact model. Owned by the engine.
// Decisions are pure functions of the seat's view and the game's strong seed, so the same position gives the
// same answer. The game's strong seed comes from the engine's own seeds: one draw of its injected uniform
// source at "new" (when the strong level is on) mixed with the deal's seed, or a fixed seed set by the caller
// mixed with the deal's seed. It and the knowledge travel in the saved game.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "playingcards/Card.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/proc/CardGroup.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/SeatKnowledge.hpp"
#include "playingcards/strong/StrongChooser.hpp"
#include "playingcards/strong/StrongRequest.hpp"

namespace talvane {

class TalvaneGameEngine;

class StrongAI {
  public:
    static constexpr int32_t LEVEL_PLAIN = Setting::CPU_LEVEL_PLAIN;
    static constexpr int32_t LEVEL_STRONG = Setting::CPU_LEVEL_STRONG;
    // Share of the budget spent inside "gSkip" and other nested commands, where nobody waits to watch.
    static constexpr int32_t QUICK_DIVISOR = 8;
    // Milliseconds of the engine's clock one decision may take at most (the search's time budget). The
    // turns of the budget take well under it on a quiet core, so replays are exact there; on a slower or
    // busy machine the time ends the search first and its answer may differ from a quiet core's.
    static constexpr int64_t DECISION_MS = 45;

    explicit StrongAI(TalvaneGameEngine* engine);

    // A fixed seed in place of the draw from the engine's uniform source (tests, benchmarks): this game and
    // every later one take it, mixed with their deal's seed.
    void setSeed(uint64_t seed);
    // The seed of the game under way (what its decisions are seeded from, with each view's digest).
    uint64_t getGameSeed() const { return mGameSeed; }
    // A new game with the deal's seed `dealSeed`: knowledge forgotten, the game's seed made.
    void startGame(int32_t dealSeed);
    // The record kept in the saved game: the game's seed and the knowledge.
    nlohmann::json save() const;
    // Takes a record of save(); a saved game without one (or with a damaged one) gets the seed a fixed seed
    // or none would give its deal, and no knowledge.
    void load(const nlohmann::json* record, int32_t dealSeed);
    const SeatKnowledge& knowledge() const { return mKnowledge; }
    void setBudget(const StrongChooser::Budget& budget) { mBudget = budget; }
    const StrongChooser::Budget& getBudget() const { return mBudget; }

    // The setting "cpuLV", values other than 1 and 2 read as 1.
    static int32_t level();
    // A computer seat at the strong level.
    static bool isStrongSeat(const Player& seat);
    // The same, with the level read once per command (see forgetLevel).
    bool playsStrong(const Player& seat) {
        return seat.getType() == Player::TYPE_CPU && currentLevel() == LEVEL_STRONG;
    }
    // level(), read at the first use after forgetLevel().
    int32_t currentLevel() {
        if (mLevel == 0) mLevel = level();
        return mLevel;
    }
    // The setting may have changed: the next use reads it again. Run at the start of every command.
    void forgetLevel() { mLevel = 0; }

    // A new or loaded game: what was noted is forgotten.
    void forgetGame();
    // A seat of the plain chooser passed: it held no card then playable without Jokers.
    void notePlainPass(const Player& seat);
    // A hand-over was answered: a taken Joker is in that seat's hand now.
    void noteHandOver(int32_t seatId, const Card& joker, bool taken);

    // The decision `seat` faces now, copied out: its play when it is the current seat in wait_discard, its
    // answer when it must answer the pending hand-over question. Nothing otherwise.
    std::optional<StrongRequest> request(const Player& seat, bool quick);
    // The group of the current lists that is play m of the current seat (nullptr for a pass); nothing when m
    // is not in the lists.
    std::optional<const CardGroup*> groupOf(const SimMove& m) const;

    // The strong play of `seat`, which must be the current seat with its lists built: a group of the lists
    // or the pass list. Nothing when the search's play is not in the lists (a model fault).
    std::optional<CardList> choosePlay(const Player& seat, bool quick);
    // The same play as the group of the lists itself (nullptr for a pass).
    std::optional<const CardGroup*> chooseGroup(const Player& seat, bool quick);
    // Whether `seat` takes the Joker of the first pending hand-over question.
    bool chooseTake(const Player& seat, bool quick);
    // Figures of the last decision.
    const StrongChooser::Stats& lastStats() const { return mStats; }

  private:
    SeatView view(const Player& seat);
    // The request of `seat` for a decision of that kind, whatever the state (the engine's own turns).
    StrongRequest build(const Player& seat, StrongRequest::Kind kind, bool quick);
    StrongChooser::Budget budget(bool quick) const;

    TalvaneGameEngine* mEngine;
    std::optional<uint64_t> mFixedSeed;
    uint64_t mGameSeed = 0;
    SeatKnowledge mKnowledge;
    StrongChooser mChooser;
    StrongChooser::Budget mBudget;
    StrongChooser::Stats mStats;
    // The level for the command under way; 0 until read.
    int32_t mLevel = 0;
};

}  // namespace talvane
