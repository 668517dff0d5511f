// Engine benchmarks: complete 4-seat games through "gSkip", building the playable lists of a 27-card hand,
// and one "cS" query. Prints the signatures first (EngineSignature) so a change of behaviour shows up next to
// a change of speed. The stores live in memory; set TALVANE_BENCH_STORE to a file path to measure with a real
// database file. With TALVANE_BENCH_GAMES=N it only plays N default-rules games after a warm-up game and
// exits, a fixed amount of work for instruction counters (perf stat, callgrind).
#include <benchmark/benchmark.h>
#include <filesystem>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/gettext/GetText.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "signature/EngineSignature.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

using Rules = EngineSignature::Rules;

using E = EngineSignature;

// `strong`: the computer seats at the strong level (EngineSignature::runStrong).
void printSignature(const char* name, const Rules& r, const E::Result& reference, bool strong = false) {
    const E::Result s = strong ? E::runStrong(r) : E::run(r);
    std::printf("signature %-28s games %d of %d, finishing orders %016llx, total score %.0f%s\n", name,
                s.played, strong ? E::STRONG_GAMES : E::GAMES,
                static_cast<unsigned long long>(s.finishingOrders), s.totalScore,
                s == reference ? "" : "  (differs from the reference)");
}

void gamesBench(benchmark::State& state, const Rules& r) {
    E::useStores(r);
    auto e = E::makeEngine(777);
    int32_t seed = 1;
    int64_t failed = 0;
    for (auto _ : state) {
        failed += E::playGame(*e, seed++) ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (failed) state.SkipWithError("a game did not complete");
}

void BM_Game4SeatsDefaultRules(benchmark::State& state) {
    gamesBench(state, E::DEFAULT_RULES);
}
void BM_Game4SeatsTwoJokersTunnels(benchmark::State& state) {
    gamesBench(state, E::JOKERS_AND_TUNNELS);
}

// Two seats and two Jokers: the current seat holds 25 suit cards and both Jokers with the four 7s on the
// table.
std::unique_ptr<TalvaneGameEngine> largestHand() {
    E::useStores({2, 2, 2});
    auto e = E::makeEngine(1);
    E::playGame(*e, 3);  // a first game, so the next deal starts from a played table
    E::send(*e, "new", "3");
    E::send(*e, "discard7");
    E::send(*e, "start");
    PlayerManager& pm = *e->getPlayerManager();
    Player* cur = pm.getCurrentPlayer();
    Player* other = pm.getNextPlayer(cur);
    CardList all = cur->getCards();
    all.insert(all.end(), other->getCards().begin(), other->getCards().end());
    cur->getCards().clear();
    other->getCards().clear();
    size_t suitCards = 0;
    for (Card* c : all) {
        const bool mine = c->isJoker() || suitCards < 25;
        if (mine && !c->isJoker()) ++suitCards;
        (mine ? cur : other)->getCards().push_back(c);
    }
    CardManager::sortCards(cur->getCards());
    e->getCardManager()->makeDiscardableCardsLists();
    return e;
}

void BM_MakeListsFor27CardHand(benchmark::State& state) {
    auto e = largestHand();
    CardManager& cm = *e->getCardManager();
    if (e->getPlayerManager()->getCurrentPlayer()->getCards().size() != 27)
        state.SkipWithError("hand is not 27 cards");
    for (auto _ : state) {
        cm.makeDiscardableCardsLists();
        benchmark::DoNotOptimize(cm.getDiscardableCardsLists().slot(0).data());
    }
    size_t groups = 0;
    for (size_t k = 0; k < 3; ++k)
        groups += cm.getDiscardableCardsLists().slot(k).size();
    state.counters["groups"] = static_cast<double>(groups);
}

// "cS" for a card of the human's hand with one card already selected, as a touch on a card sends it.
void BM_CanSelectQuery(benchmark::State& state) {
    E::useStores({4, 1, 0});
    auto e = E::makeEngine(2);
    Rule::i().set(Rule::START, Rule::START_MINE);
    E::send(*e, "new", "11");
    E::send(*e, "discard7");
    E::send(*e, "start");
    const Player* human = e->getPlayerManager()->getCurrentPlayer();
    const std::string card = human->getCards().back()->print();
    const std::string selected = human->getCards().front()->print();
    const nlohmann::json params = nlohmann::json::array({card, selected});
    for (auto _ : state) {
        JsonCmd c;
        c.cmd = "cS";
        c.params = params;
        e->recvCmd(c);
        benchmark::DoNotOptimize(c.recvData);
    }
}

// "save" and "load" of a game in progress with the stores in a real database file, as the table does after
// every turn (the file lives in the temporary folder and is removed afterwards).
void saveLoadBench(benchmark::State& state, const char* cmd) {
    const std::string file = (std::filesystem::temp_directory_path() / "talvane-bench-save.db").string();
    std::filesystem::remove(file);
    Rule::resetInstance();
    Setting::resetInstance();
    Score::resetInstance();
    SharedObject::setLocation(file);
    auto e = E::makeEngine(3);
    E::send(*e, "new", "21");
    E::send(*e, "discard7");
    E::send(*e, "start");
    for (int i = 0; i < 12; ++i)
        E::send(*e, "discard");
    E::send(*e, "save");
    for (auto _ : state) {
        if (!E::send(*e, cmd)) state.SkipWithError("command refused");
    }
    e.reset();
    SharedObject::setLocation(":memory:");
    std::filesystem::remove(file);
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(file + suffix);
}
void BM_SaveGameToFile(benchmark::State& state) {
    saveLoadBench(state, "save");
}
void BM_LoadGameFromFile(benchmark::State& state) {
    saveLoadBench(state, "load");
}

BENCHMARK(BM_Game4SeatsDefaultRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Game4SeatsTwoJokersTunnels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeListsFor27CardHand);
BENCHMARK(BM_CanSelectQuery);
BENCHMARK(BM_SaveGameToFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGameFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvane

int main(int argc, char** argv) {
    talvane::GetText::reset();
    using talvane::EngineSignature;
    if (const char* n = std::getenv("TALVANE_BENCH_GAMES"); n && *n) {
        EngineSignature::useStores(EngineSignature::DEFAULT_RULES);
        auto e = EngineSignature::makeEngine(777);
        const int32_t games = std::atoi(n);
        int32_t done = 0;
        for (int32_t seed = 0; seed <= games; ++seed)
            done += EngineSignature::playGame(*e, seed) ? 1 : 0;
        std::printf("played %d of %d games (one of them a warm-up)\n", done, games + 1);
        return done == games + 1 ? 0 : 1;
    }
    talvane::printSignature("4 seats, default rules", EngineSignature::DEFAULT_RULES,
                            EngineSignature::DEFAULT_RULES_REFERENCE);
    talvane::printSignature("4 seats, 2 Jokers, tunnels", EngineSignature::JOKERS_AND_TUNNELS,
                            EngineSignature::JOKERS_AND_TUNNELS_REFERENCE);
    talvane::printSignature("strong play, 2 Jokers, tunnels", EngineSignature::STRONG_RULES,
                            EngineSignature::STRONG_REFERENCE, true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
