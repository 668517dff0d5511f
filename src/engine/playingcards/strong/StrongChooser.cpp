// Determinized playout search over the candidates of one decision.
#include "playingcards/strong/StrongChooser.hpp"

#include "playingcards/strong/Determinizer.hpp"
#include "playingcards/strong/FastRandom.hpp"
#include "playingcards/strong/PlayoutPolicy.hpp"

namespace talvane {

int32_t StrongChooser::playCandidates(const SeatView& view, SimMove* out) {
    SimMove groups[SimPosition::MAX_GROUPS];
    int32_t slotEnd[SimPosition::SLOT_NUM];
    const SimPosition& p = view.pos;
    const int32_t count = p.legalGroups(view.self, groups, slotEnd);
    int32_t m = 0;
    for (int32_t i = 0; i < count; ++i) {
        const SimMove& g = groups[i];
        bool seen = false;
        for (int32_t j = 0; j < m && !seen; ++j) {
            // The two Jokers are alike: a group with one Joker is the same play whichever Joker it uses.
            seen = out[j].n == g.n && out[j].s == g.s && out[j].k == g.k && out[j].dir == g.dir;
        }
        if (!seen) out[m++] = g;
    }
    const int32_t passes = p.passes[view.self];
    const bool passOut = p.rules.nPass >= 0 && passes + 1 > p.rules.nPass;
    const bool freeCapReached = p.rules.nPass < 0 && passes >= FREE_PASS_CAP;
    // A pass that puts the seat out is never better than a play: it takes the last free place.
    if (m == 0 || (!passOut && !freeCapReached)) out[m++] = SimMove{};
    return m;
}

int32_t StrongChooser::search(const SeatView& view, uint64_t seed, const Budget& budget, int32_t count,
                              bool takeDecision, Stats* stats) {
    int32_t active[MAX_CANDIDATES];
    int32_t activeCount = count;
    for (int32_t i = 0; i < count; ++i) {
        mTotals[i] = 0;
        active[i] = i;
    }
    FastRandom dealRng(seed);
    int64_t turns = 0;
    int32_t samples = 0;
    bool narrowed = false;
    SimPosition base;
    SimPosition p;
    while (samples < budget.maxSamples && (samples < budget.minSamples || turns < budget.turns)) {
        Determinizer::deal(view, dealRng, base);
        const uint64_t playSeed = dealRng.next();
        for (int32_t a = 0; a < activeCount; ++a) {
            const int32_t i = active[a];
            p = base;
            // The same playout stream for every candidate, so their differences are not noise of the stream.
            FastRandom rng(playSeed);
            if (takeDecision) {
                p.answer(i == 1);
                p.finishTurn();
            } else {
                p.playCurrent(mCandidates[i]);
            }
            const int32_t slot = PlayoutPolicy::playout(p, view.self, view.plainChooserMask, rng, turns);
            mTotals[i] += view.points[slot];
            // Finishing out costs more than its place: the player sees a forbidden finish.
            if (p.isOut(view.self)) mTotals[i] -= OUT_PENALTY;
            // A pass spends one of a limited number; under no limit it is still a small cost, so passing is
            // chosen only when it gains something.
            if (!takeDecision && mCandidates[i].isPass()) mTotals[i] -= 0.25;
        }
        ++samples;
        // Halfway through the work, the rest goes to the few best candidates (all have had the same deals).
        if (!narrowed && activeCount > KEEP_AFTER_HALF && samples >= budget.minSamples &&
            turns >= budget.turns / 2) {
            for (int32_t a = 1; a < activeCount; ++a) {
                const int32_t x = active[a];
                int32_t b = a;
                while (b > 0 && mTotals[active[b - 1]] < mTotals[x]) {
                    active[b] = active[b - 1];
                    --b;
                }
                active[b] = x;
            }
            activeCount = KEEP_AFTER_HALF;
            narrowed = true;
        }
    }
    int32_t best = active[0];
    for (int32_t a = 1; a < activeCount; ++a) {
        const int32_t i = active[a];
        if (mTotals[i] > mTotals[best] || (mTotals[i] == mTotals[best] && i < best)) best = i;
    }
    if (stats) {
        stats->candidates = count;
        stats->samples = samples;
        stats->turns = turns;
    }
    return best;
}

SimMove StrongChooser::choosePlay(const SeatView& view, uint64_t seed, const Budget& budget, Stats* stats) {
    const int32_t count = playCandidates(view, mCandidates);
    if (count == 1) {
        if (stats) *stats = Stats{1, 0, 0};
        return mCandidates[0];
    }
    return mCandidates[search(view, seed, budget, count, false, stats)];
}

bool StrongChooser::chooseTake(const SeatView& view, uint64_t seed, const Budget& budget, Stats* stats) {
    if (!view.pos.awaitingAnswer() || view.pos.pending[0].holder != view.self) return false;
    // Candidate 0 leaves the Joker, candidate 1 takes it.
    return search(view, seed, budget, 2, true, stats) == 1;
}

}  // namespace talvane
