// Engine benchmarks: complete 4-seat games through "gSkip", building the playable lists of a 27-card hand,
// and one "cS" query. Prints a signature first (games played and a hash of their finishing orders for fixed
// seeds) so a change of behaviour shows up next to a change of speed.
// The stores live in memory; set TALVANE_BENCH_STORE to a file path to measure with a real database file.
#include <filesystem>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "common/gettext/GetText.hpp"
#include "platform/storage/SharedObject.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {
namespace {

struct Rules {
    int32_t seats;
    int32_t jokers;
    int32_t tType;
};

void useStores(const Rules& r) {
    Rule::resetInstance();
    Setting::resetInstance();
    Score::resetInstance();
    const char* file = std::getenv("TALVANE_BENCH_STORE");
    SharedObject::setLocation(file && *file ? file : ":memory:");
    Rule::i().resetRule();
    Setting::i().resetSetting();
    Score::i().resetScore();
    Setting::i().set(Setting::PLAYER_NUM, r.seats);
    Rule::i().set(Rule::JOKER_NUM, r.jokers);
    Rule::i().set(Rule::TUNNEL_TYPE, r.tType);
}

std::unique_ptr<TalvaneGameEngine> makeEngine(uint32_t aiSeed) {
    auto gen = std::make_shared<std::mt19937>(aiSeed);
    auto engine = std::make_unique<TalvaneGameEngine>(
        [] { return int64_t{1}; }, [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); });
    JsonCmd init = JsonCmd::create("init");
    engine->recvCmd(init);
    return engine;
}

bool send(TalvaneGameEngine& e, const char* cmd, const std::string& param = "") {
    JsonCmd c = JsonCmd::create(cmd, param);
    e.recvCmd(c);
    return c.succeeded();
}

// One whole game from the deal: "new" with the seed, "discard7", "start", "gSkip".
bool playGame(TalvaneGameEngine& e, int32_t seed) {
    return send(e, "new", std::to_string(seed)) && send(e, "discard7") && send(e, "start") &&
           send(e, "gSkip");
}

// Games played and an FNV-1a hash of every finishing order, for seeds 1..games.
void printSignature(const char* name, const Rules& r, int32_t games) {
    useStores(r);
    auto e = makeEngine(12345);
    uint64_t hash = 1469598103934665603ull;
    int32_t played = 0;
    for (int32_t seed = 1; seed <= games; ++seed) {
        if (!playGame(*e, seed)) continue;
        ++played;
        for (int32_t id : e->getPlayerManager()->getNextPlayersRankIds()) {
            hash ^= static_cast<uint64_t>(id + 1);
            hash *= 1099511628211ull;
        }
    }
    std::printf("signature %-28s games %d of %d, finishing orders %016llx, total score %.0f\n", name, played,
                games, static_cast<unsigned long long>(hash), Score::i().get(Score::TOTAL_SCORE));
}

void gamesBench(benchmark::State& state, const Rules& r) {
    useStores(r);
    auto e = makeEngine(777);
    int32_t seed = 1;
    int64_t failed = 0;
    for (auto _ : state) {
        failed += playGame(*e, seed++) ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (failed) state.SkipWithError("a game did not complete");
}

void BM_Game4SeatsDefaultRules(benchmark::State& state) {
    gamesBench(state, {4, 1, 0});
}
void BM_Game4SeatsTwoJokersTunnels(benchmark::State& state) {
    gamesBench(state, {4, 2, 2});
}

// Two seats and two Jokers: the current seat holds 25 suit cards and both Jokers with the four 7s on the
// table.
std::unique_ptr<TalvaneGameEngine> largestHand() {
    useStores({2, 2, 2});
    auto e = makeEngine(1);
    playGame(*e, 3);  // a first game, so the next deal starts from a played table
    send(*e, "new", "3");
    send(*e, "discard7");
    send(*e, "start");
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
    useStores({4, 1, 0});
    auto e = makeEngine(2);
    Rule::i().set(Rule::START, Rule::START_MINE);
    send(*e, "new", "11");
    send(*e, "discard7");
    send(*e, "start");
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
    auto e = makeEngine(3);
    send(*e, "new", "21");
    send(*e, "discard7");
    send(*e, "start");
    for (int i = 0; i < 12; ++i) send(*e, "discard");
    send(*e, "save");
    for (auto _ : state) {
        if (!send(*e, cmd)) state.SkipWithError("command refused");
    }
    e.reset();
    SharedObject::setLocation(":memory:");
    std::filesystem::remove(file);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file + suffix);
}
void BM_SaveGameToFile(benchmark::State& state) { saveLoadBench(state, "save"); }
void BM_LoadGameFromFile(benchmark::State& state) { saveLoadBench(state, "load"); }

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
    talvane::printSignature("4 seats, default rules", {4, 1, 0}, 2000);
    talvane::printSignature("4 seats, 2 Jokers, tunnels", {4, 2, 2}, 2000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
