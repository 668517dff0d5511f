// Strong level ("cpuLV" 2) measurements: one strong seat against seats of the plain chooser, over seeded
// deals of 2, 4 and 6 seats under the default rules and under two Jokers with tunnels; share of first places,
// average score (points of the human's score record, with the bonus for first places in a row, in seed
// order), forbidden finishes and pass-outs, with the plain chooser in the same seat as the baseline.
// Deals come from the engine; the games are played in the search's own rule simulation (checked against the
// engine by the tests) on several threads. A second part times real decisions through the engine's "hint"
// command on one thread: median and worst time, samples per decision. TALVANE_BENCH_STRONG_GAMES (default
// 4000) and TALVANE_BENCH_THREADS (default: half the cores, at most 8).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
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

std::unique_ptr<TalvaneGameEngine> makeEngine(uint32_t aiSeed) {
    auto gen = std::make_shared<std::mt19937>(aiSeed);
    auto e = std::make_unique<TalvaneGameEngine>(
        [] { return int64_t{1}; }, [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); });
    JsonCmd init = JsonCmd::create("init");
    e->recvCmd(init);
    e->getStrongAI().setSeed(20240617);
    return e;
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
    auto e = makeEngine(1);
    std::vector<SimPosition> out;
    out.reserve(static_cast<size_t>(games));
    for (int32_t seed = 1; seed <= games; ++seed) {
        send(*e, "new", nlohmann::json::array({std::to_string(seed)}));
        send(*e, "discard7");
        send(*e, "start");
        out.push_back(PositionReader::full(*e));
    }
    return out;
}

struct Outcome {
    int8_t slot = -1;
    bool out = false;
    bool passOut = false;
};

// One game from p with seat 0 strong (or the plain chooser) and the others by the plain chooser.
Outcome playGame(SimPosition p, bool strong, uint64_t seed, StrongChooser& chooser) {
    FastRandom rng(seed);
    uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    const int8_t takenBy[2] = {-1, -1};
    const uint8_t plainChooser = static_cast<uint8_t>(((1u << p.n) - 1) & ~1u);
    const StrongChooser::Budget budget;
    for (int32_t turn = 0; turn < 4000 && !p.isComplete(); ++turn) {
        const int32_t seat = p.current;
        SimMove m{};
        if (seat == 0 && strong) {
            const SeatView v = SeatView::of(p, 0, notHeld, takenBy, plainChooser, 0);
            m = chooser.choosePlay(v, FastRandom::mix(seed, v.hash()), budget);
        } else {
            m = PlayoutPolicy::plainChooser(p, rng);
            // What every seat sees: a plain chooser's seat that passes had nothing playable without Jokers.
            if (m.isPass()) notHeld[seat] |= p.plainFrontier();
        }
        p.playCurrent(m);
    }
    Outcome o;
    o.slot = static_cast<int8_t>(p.placeOf(0));
    o.out = p.isOut(0);
    o.passOut = o.out && p.rules.nPass >= 0 && p.passes[0] > p.rules.nPass;
    return o;
}

void report(const char* who, const Rules& r, const std::vector<Outcome>& outcomes) {
    int32_t firsts = 0, outs = 0, passOuts = 0, streak = 0;
    double points = 0;
    for (const Outcome& o : outcomes) {
        points += SeatView::slotPoints(o.slot, r.seats);
        if (o.slot == 0) {
            if (++streak > 1) points += 10;
            ++firsts;
        } else {
            streak = 0;
        }
        outs += o.out ? 1 : 0;
        passOuts += o.passOut ? 1 : 0;
    }
    const double n = static_cast<double>(outcomes.size());
    std::printf(
        "%-30s %-9s games %zu  first %5.1f%%  score/game %5.2f  forbidden finish %4.1f%%  pass-out %4.1f%%\n",
        r.name, who, outcomes.size(), 100.0 * firsts / n, points / n, 100.0 * outs / n, 100.0 * passOuts / n);
    std::fflush(stdout);
}

void tournament(const Rules& r, int32_t games, int32_t threads) {
    const std::vector<SimPosition> start = deals(r, games);
    for (bool strong : {false, true}) {
        std::vector<Outcome> outcomes(start.size());
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (int32_t t = 0; t < threads; ++t) {
            pool.emplace_back([&] {
                auto chooser = std::make_unique<StrongChooser>();
                for (size_t i; (i = next++) < start.size();)
                    outcomes[i] = playGame(start[i], strong, 0x5EED0000u + i, *chooser);
            });
        }
        for (auto& th : pool)
            th.join();
        report(strong ? "strong" : "plain", r, outcomes);
    }
}

// Decisions timed through the engine: the human's seat plays what "hint" answers, the others play by the
// plain chooser; one thread.
void timeDecisions(const Rules& r, int32_t games) {
    useStores(r);
    auto e = makeEngine(99);
    std::vector<double> ms;
    std::vector<int32_t> samples;
    int32_t firsts = 0, searched = 0;
    for (int32_t seed = 1; seed <= games; ++seed) {
        send(*e, "new", nlohmann::json::array({std::to_string(100000 + seed)}));
        send(*e, "discard7");
        send(*e, "start");
        for (int32_t step = 0; step < 5000 && e->getState() != TalvaneGameEngine::STATE_GAME_COMPLETE;
             ++step) {
            const std::string state = e->getState();
            if (state != TalvaneGameEngine::STATE_WAIT_DISCARD) {
                send(*e, state == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_BEHAVE ? "discard_jb"
                                                                                     : "discard_jra");
                continue;
            }
            const Player* cur = e->getPlayerManager()->getCurrentPlayer();
            if (!cur->isHuman()) {
                send(*e, "discard");
                continue;
            }
            const auto t0 = std::chrono::steady_clock::now();
            JsonCmd h = send(*e, "hint");
            const auto t1 = std::chrono::steady_clock::now();
            auto hint = RecvDataHint::get(h.recvData);
            if (!hint) break;
            const auto& st = e->getStrongAI().lastStats();
            if (st.candidates > 1) {
                ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                samples.push_back(st.samples);
                ++searched;
            }
            std::string cards;
            for (const auto& c : hint->handCards)
                cards += (cards.empty() ? "" : " ") + c;
            send(*e, "discard", nlohmann::json::array({cur->getId(), cards}));
        }
        if (e->getPlayerManager()->getNextPlayerRank(e->getPlayerManager()->getHumanPlayer(), false) ==
            Player::RANK_FIRST())
            ++firsts;
    }
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> ss = samples;
    std::sort(ss.begin(), ss.end());
    std::printf(
        "%-30s hint through the engine: games %d first %5.1f%%; %d searched decisions: median %.1f ms, "
        "90%% %.1f ms, worst %.1f ms; samples median %d (min %d, max %d)\n",
        r.name, games, 100.0 * firsts / games, searched, sorted[sorted.size() / 2],
        sorted[sorted.size() * 9 / 10], sorted.back(), ss[ss.size() / 2], ss.front(), ss.back());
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
    const int32_t games = envInt("TALVANE_BENCH_STRONG_GAMES", 4000);
    const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const int32_t threads = envInt("TALVANE_BENCH_THREADS", std::min(8, std::max(1, cores / 2)));
    const Rules sets[] = {
        {"4 seats, default rules", 4, 1, 0}, {"4 seats, 2 Jokers, tunnels", 4, 2, 2},
        {"2 seats, default rules", 2, 1, 0}, {"2 seats, 2 Jokers, tunnels", 2, 2, 2},
        {"6 seats, default rules", 6, 1, 0}, {"6 seats, 2 Jokers, tunnels", 6, 2, 2},
    };
    const char* only = std::getenv("TALVANE_BENCH_STRONG_ONLY");
    for (const Rules& r : sets) {
        if (only && *only && std::string(r.name).find(only) == std::string::npos) continue;
        tournament(r, games, threads);
    }
    const int32_t timed = envInt("TALVANE_BENCH_TIMED_GAMES", 150);
    for (const Rules& r : {sets[0], sets[1]}) {
        if (only && *only && std::string(r.name).find(only) == std::string::npos) continue;
        timeDecisions(r, timed);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
