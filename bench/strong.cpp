// Strong level ("cpuLV" 2) measurements against seats of the plain chooser: for each case (4 seats under the
// default rules, 4 seats with two Jokers and tunnels, 8 seats) the share of first places with its 95 %
// interval for the plain chooser in the same seat (the baseline), the strong level, and a reference player
// that sees every hand and uses the same search (the ceiling of what search reaches; it exists only here).
// Deals come from the engine; games are played in the search's own rule simulation (checked against the
// engine by the tests) on several threads, each decision by the turn budget alone so the figures do not
// depend on the machine. A second part times real decisions through the engine's "hint" with the engine's
// clock and the default budget on one thread: median, 99th percentile and worst.
// TALVANE_BENCH_STRONG_GAMES (default 2000 per player and case), TALVANE_BENCH_TIMED_GAMES (default 40),
// TALVANE_BENCH_THREADS (default: half the cores, at most 8), TALVANE_BENCH_STRONG_ONLY (a case name part).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/gettext/GetText.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/PlayoutPolicy.hpp"
#include "playingcards/strong/PositionReader.hpp"
#include "playingcards/strong/SeatView.hpp"
#include "playingcards/strong/StrongAI.hpp"
#include "playingcards/strong/StrongChooser.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

struct Rules {
    const char* name;
    int32_t seats;
    int32_t jokers;
    int32_t tType;
};

enum class Who { PLAIN, STRONG, PERFECT };

const char* whoName(Who w) {
    return w == Who::PLAIN ? "plain" : w == Who::STRONG ? "strong" : "all-seeing";
}

int32_t envInt(const char* name, int32_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    const int32_t n = std::atoi(v);
    return n > 0 ? n : fallback;
}

void useStores(const Rules& r) {
    Rule::resetInstance();
    Setting::resetInstance();
    Score::resetInstance();
    SharedObject::setLocation(":memory:");
    Rule::i().resetRule();
    Setting::i().resetSetting();
    Score::i().resetScore();
    Setting::i().set(Setting::PLAYER_NUM, r.seats);
    Rule::i().set(Rule::JOKER_NUM, r.jokers);
    Rule::i().set(Rule::TUNNEL_TYPE, r.tType);
}

JsonCmd send(TalvaneGameEngine& e, const char* cmd, nlohmann::json params = nlohmann::json::array()) {
    JsonCmd c;
    c.cmd = cmd;
    c.params = std::move(params);
    e.recvCmd(c);
    return c;
}

// Positions at the first turn of seeds 1..games (the 7s laid), read from the engine.
std::vector<SimPosition> deals(const Rules& r, int32_t games) {
    useStores(r);
    TalvaneGameEngine e([] { return int64_t{1}; }, TalvaneGameEngine::seededUniform(1));
    send(e, "init");
    std::vector<SimPosition> out;
    out.reserve(static_cast<size_t>(games));
    for (int32_t seed = 1; seed <= games; ++seed) {
        send(e, "new", nlohmann::json::array({std::to_string(seed)}));
        send(e, "discard7");
        send(e, "start");
        out.push_back(PositionReader::full(e));
    }
    return out;
}

struct Outcome {
    int8_t slot = -1;
    bool out = false;
};

// One game from p with seat 0 played by `who` and the others by the plain chooser.
Outcome playGame(SimPosition p, Who who, uint64_t seed, StrongChooser& chooser) {
    FastRandom rng(seed);
    uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    const int8_t takenBy[2] = {-1, -1};
    const uint8_t plainChooser = static_cast<uint8_t>(((1u << p.n) - 1) & ~1u);
    const StrongChooser::Budget budget;
    for (int32_t turn = 0; turn < 4000 && !p.isComplete(); ++turn) {
        const int32_t seat = p.current;
        SimMove m{};
        if (seat == 0 && who != Who::PLAIN) {
            const SeatView v = who == Who::PERFECT ? SeatView::perfectOf(p, 0, plainChooser, 0)
                                                   : SeatView::of(p, 0, notHeld, takenBy, plainChooser, 0);
            m = chooser.choosePlay(v, FastRandom::mix(seed, v.hash()), budget);
        } else {
            m = PlayoutPolicy::plainChooser(p, rng);
            // What every seat sees: a plain chooser's seat that passes had nothing playable without Jokers.
            if (m.isPass()) notHeld[seat] |= p.plainFrontier();
        }
        p.playCurrent(m);
    }
    return Outcome{static_cast<int8_t>(p.placeOf(0)), p.isOut(0)};
}

// Wilson score interval of k successes in n at 95 %.
void wilson(int32_t k, int32_t n, double& lo, double& hi) {
    const double z = 1.959964, p = static_cast<double>(k) / n, z2 = z * z / n;
    const double mid = (p + z2 / 2) / (1 + z2);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n)) / (1 + z2);
    lo = mid - half;
    hi = mid + half;
}

double tournament(const Rules& r, const std::vector<SimPosition>& start, Who who, int32_t threads) {
    std::vector<Outcome> outcomes(start.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            auto chooser = std::make_unique<StrongChooser>();
            for (size_t i; (i = next++) < start.size();)
                outcomes[i] = playGame(start[i], who, 0x5EED0000u + i, *chooser);
        });
    }
    for (auto& th : pool)
        th.join();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int32_t firsts = 0, outs = 0;
    double points = 0;
    for (const Outcome& o : outcomes) {
        points += SeatView::slotPoints(o.slot, r.seats);
        firsts += o.slot == 0 ? 1 : 0;
        outs += o.out ? 1 : 0;
    }
    const int32_t n = static_cast<int32_t>(outcomes.size());
    double lo = 0, hi = 0;
    wilson(firsts, n, lo, hi);
    std::printf(
        "%-28s %-10s games %5d  first %5.1f %% [%4.1f, %4.1f]  points/game %5.2f  forbidden finish "
        "%4.1f %%  (%.0f s)\n",
        r.name, whoName(who), n, 100.0 * firsts / n, 100 * lo, 100 * hi, points / n, 100.0 * outs / n, secs);
    std::fflush(stdout);
    return static_cast<double>(firsts) / n;
}

// Decisions timed through the engine on one thread, with the engine's clock and the default budget: the
// human's seat plays what "hint" answers, the others play by the plain chooser.
void timeDecisions(const Rules& r, int32_t games) {
    useStores(r);
    TalvaneGameEngine e(TalvaneGameEngine::defaultClock(), TalvaneGameEngine::seededUniform(99));
    send(e, "init");
    std::vector<double> ms;
    int32_t timedOut = 0;
    for (int32_t seed = 1; seed <= games; ++seed) {
        send(e, "new", nlohmann::json::array({std::to_string(100000 + seed)}));
        send(e, "discard7");
        send(e, "start");
        for (int32_t step = 0; step < 5000 && e.getState() != TalvaneGameEngine::STATE_GAME_COMPLETE;
             ++step) {
            const std::string state = e.getState();
            if (state != TalvaneGameEngine::STATE_WAIT_DISCARD) {
                send(e, state == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE ? "discard_jb"
                                                                                    : "discard_jra");
                continue;
            }
            const Player* cur = e.getPlayerManager()->getCurrentPlayer();
            if (!cur->isHuman()) {
                send(e, "discard");
                continue;
            }
            const auto t0 = std::chrono::steady_clock::now();
            JsonCmd h = send(e, "hint");
            const auto t1 = std::chrono::steady_clock::now();
            auto hint = RecvDataHint::get(h.recvData);
            if (!hint) break;
            const auto& st = e.getStrongAI().lastStats();
            if (st.candidates > 1) {
                ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                timedOut += st.timedOut ? 1 : 0;
            }
            std::string cards;
            for (const auto& c : hint->handCards)
                cards += (cards.empty() ? "" : " ") + c;
            send(e, "discard", nlohmann::json::array({cur->getId(), cards}));
        }
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::printf(
        "%-28s decision time over %zu searched decisions (%d games, one thread): median %.1f ms, "
        "99 %% %.1f ms, worst %.1f ms; %d ended by the time budget (%lld ms)\n",
        r.name, ms.size(), games, ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), timedOut,
        static_cast<long long>(StrongAI::DECISION_MS));
    std::fflush(stdout);
}

// One search from the position after the 7s of seed 5, four seats, default rules.
void BM_StrongDecisionOpening(benchmark::State& state) {
    const Rules r{"", 4, 1, 0};
    const SimPosition p = deals(r, 5).back();
    StrongChooser chooser;
    const uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    const int8_t takenBy[2] = {-1, -1};
    const SeatView v = SeatView::of(p, p.current, notHeld, takenBy, 0x0E, 0);
    StrongChooser::Stats st;
    for (auto _ : state)
        benchmark::DoNotOptimize(chooser.choosePlay(v, 7, StrongChooser::Budget{}, &st));
    state.counters["samples"] = st.samples;
    state.counters["candidates"] = st.candidates;
    state.counters["turns/s"] = benchmark::Counter(
        static_cast<double>(st.turns) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StrongDecisionOpening)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvane

int main(int argc, char** argv) {
    using namespace talvane;
    GetText::reset();
    const int32_t games = envInt("TALVANE_BENCH_STRONG_GAMES", 2000);
    const int32_t timed = envInt("TALVANE_BENCH_TIMED_GAMES", 40);
    const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const int32_t threads = envInt("TALVANE_BENCH_THREADS", std::min(8, std::max(1, cores / 2)));
    const Rules cases[] = {
        {"4 seats, default rules", 4, 1, 0},
        {"4 seats, 2 Jokers, tunnels", 4, 2, 2},
        {"8 seats, default rules", 8, 1, 0},
    };
    const char* only = std::getenv("TALVANE_BENCH_STRONG_ONLY");
    auto wanted = [only](const Rules& r) {
        return !only || !*only || std::string(r.name).find(only) != std::string::npos;
    };
    for (const Rules& r : cases) {
        if (!wanted(r)) continue;
        const std::vector<SimPosition> start = deals(r, games);
        tournament(r, start, Who::PLAIN, threads);
        const double strong = tournament(r, start, Who::STRONG, threads);
        const double perfect = tournament(r, start, Who::PERFECT, threads);
        std::printf("%-28s the strong level reaches %.0f %% of the all-seeing reference's first places\n",
                    r.name, 100.0 * strong / perfect);
    }
    for (const Rules& r : cases) {
        if (wanted(r)) timeDecisions(r, timed);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
