// The strong level's search: for each candidate (each distinct legal group and the pass, or taking a Joker or
// not), the same random deals of the hidden cards are played out to the end and the candidate with the best
// average points for the seat wins; after half of the work only the three best go on being sampled. Work is
// bounded by a number of simulated turns (so a seeded decision is the same on every machine) and, as a safety
// net on a slow or busy machine, by a time budget read from an injected clock: the search is anytime, its
// best candidate so far is the answer when time runs out. Keeps its scratch space between decisions; no
// allocation per turn. One chooser per thread; it touches nothing outside itself and its arguments.
#pragma once

#include <cstdint>
#include <functional>

#include "playingcards/strong/SeatView.hpp"
#include "playingcards/strong/SimMove.hpp"

namespace talvane {

class StrongChooser {
  public:
    struct Budget {
        // Simulated turns per decision (about 150 ns each on one core of the build machine).
        int64_t turns = 400000;
        int32_t minSamples = 16;
        int32_t maxSamples = 2000;
        // Milliseconds of the clock a decision may take; 0 for no limit. The turns above bound the work on
        // a machine fast enough; the time only cuts in on a slower or busy one.
        int64_t timeMs = 0;
    };
    struct Stats {
        int32_t candidates = 0;
        int32_t samples = 0;
        int64_t turns = 0;
        // The time budget ended the search before its turns did.
        bool timedOut = false;
    };
    // Milliseconds from any fixed start (the engine's clock); nothing for no time limit.
    using Clock = std::function<int64_t()>;
    // Under unlimited passes the seat passes by choice at most this many times in a game, so the game ends.
    static constexpr int32_t FREE_PASS_CAP = 6;
    // Added to the points of first place in the search's aim: the level plays to win, as a person does, and
    // takes a little risk of a lower place for a better chance of the first.
    static constexpr int32_t FIRST_PLACE_BONUS = 30;
    // Points a forbidden finish counts below the place it gets.
    static constexpr double OUT_PENALTY = 3.0;
    // Candidates that keep being sampled once half of the work is done.
    static constexpr int32_t KEEP_AFTER_HALF = 3;

    // The play for view.self, which must be the current seat: one of its legal groups, or a pass.
    SimMove choosePlay(const SeatView& view, uint64_t seed, const Budget& budget, Stats* stats = nullptr,
                       const Clock& clock = {});
    // Whether view.self takes the Joker of the pending hand-over question it must answer.
    bool chooseTake(const SeatView& view, uint64_t seed, const Budget& budget, Stats* stats = nullptr,
                    const Clock& clock = {});
    // The distinct candidates of a play decision (duplicate tunnel listings and Joker twins dropped, the pass
    // last when it is worth considering). Returns their count.
    static int32_t playCandidates(const SeatView& view, SimMove* out);

  private:
    static constexpr int32_t MAX_CANDIDATES = SimPosition::MAX_GROUPS + 1;
    // Averages of each candidate over the same deals; returns the best index.
    int32_t search(const SeatView& view, uint64_t seed, const Budget& budget, int32_t count,
                   bool takeDecision, Stats* stats, const Clock& clock);

    SimMove mCandidates[MAX_CANDIDATES];
    double mTotals[MAX_CANDIDATES];
};

}  // namespace talvane
