// The strong level ("cpuLV" 2) of one engine: the knowledge collected during the game, the search, and the
// translation between the engine's seats and lists and the search's compact model. Owned by the engine.
// Decisions are pure functions of the seat's view and the seed, so the same position gives the same answer.
#pragma once

#include <cstdint>
#include <optional>

#include "playingcards/Card.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/proc/CardGroup.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/SeatKnowledge.hpp"
#include "playingcards/strong/StrongChooser.hpp"

namespace talvane {

class TalvaneGameEngine;

class StrongAI {
  public:
    static constexpr int32_t LEVEL_PLAIN = Setting::CPU_LEVEL_PLAIN;
    static constexpr int32_t LEVEL_STRONG = Setting::CPU_LEVEL_STRONG;
    // Share of the budget spent inside "gSkip" and other nested commands, where nobody waits to watch.
    static constexpr int32_t QUICK_DIVISOR = 8;

    StrongAI(TalvaneGameEngine* engine, uint64_t seed);
    // A seed from the platform's unseeded random source.
    static uint64_t platformSeed();

    void setSeed(uint64_t seed) { mSeed = seed; }
    uint64_t getSeed() const { return mSeed; }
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
    StrongChooser::Budget budget(bool quick) const;

    TalvaneGameEngine* mEngine;
    uint64_t mSeed;
    SeatKnowledge mKnowledge;
    StrongChooser mChooser;
    StrongChooser::Budget mBudget;
    StrongChooser::Stats mStats;
    // The level for the command under way; 0 until read.
    int32_t mLevel = 0;
};

}  // namespace talvane
