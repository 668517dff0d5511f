// The engine's behaviour signature: complete games from fixed seeds, hashed by their finishing orders, with
// the total score they leave. Shared by the engine benchmark (bench/engine.cpp, printed next to the speed)
// and the soak test that compares it with the reference values, so a change of any rule or of the computer
// players' choices shows.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/StrongAI.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

class EngineSignature {
  public:
    struct Rules {
        int32_t seats;
        int32_t jokers;
        int32_t tType;
    };
    struct Result {
        int32_t played;            // games that ran from the deal to the end
        uint64_t finishingOrders;  // FNV-1a over every game's finishing order (seat id + 1 per place)
        double totalScore;         // "tScore" after the last game
        bool operator==(const Result&) const = default;
    };

    static constexpr Rules DEFAULT_RULES{4, 1, 0};
    static constexpr Rules JOKERS_AND_TUNNELS{4, 2, 2};
    // Seeds 1..GAMES, computer choices from UniformSource seed AI_SEED.
    static constexpr int32_t GAMES = 2000;
    static constexpr uint32_t AI_SEED = 12345;
    static constexpr Result DEFAULT_RULES_REFERENCE{GAMES, 0x9a4cfce890359571ull, 29685};
    static constexpr Result JOKERS_AND_TUNNELS_REFERENCE{GAMES, 0x4ff10c524617990dull, 33465};
    // Strong play: the computer seats at the strong level, 2 Jokers and tunnels, its seed drawn from the same
    // uniform source; a small fixed search (the fixed clock never ends one early), so fewer games.
    static constexpr Rules STRONG_RULES{4, 2, 2};
    static constexpr int32_t STRONG_GAMES = 200;
    static constexpr StrongChooser::Budget STRONG_BUDGET{8000, 4, 64, 0};
    static constexpr Result STRONG_REFERENCE{STRONG_GAMES, 0x948b3915861b3c2full, 2095};

    // Fresh rule, setting and score stores with r applied; in memory, or in the file TALVANE_BENCH_STORE
    // names.
    static void useStores(const Rules& r) {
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

    // An engine after "init", with a fixed clock and seeded computer choices.
    static std::unique_ptr<TalvaneGameEngine> makeEngine(uint32_t aiSeed) {
        auto engine = std::make_unique<TalvaneGameEngine>([] { return int64_t{1}; },
                                                          TalvaneGameEngine::seededUniform(aiSeed));
        send(*engine, "init");
        return engine;
    }

    static bool send(TalvaneGameEngine& e, const char* cmd, const std::string& param = "") {
        JsonCmd c = JsonCmd::create(cmd, param);
        e.recvCmd(c);
        return c.succeeded();
    }

    // One whole game from the deal: "new" with the seed, "discard7", "start", "gSkip".
    static bool playGame(TalvaneGameEngine& e, int32_t seed) {
        return send(e, "new", std::to_string(seed)) && send(e, "discard7") && send(e, "start") &&
               send(e, "gSkip");
    }

    // The signature of games seeds 1..games under r (replaces the stores, see useStores).
    static Result run(const Rules& r, int32_t games = GAMES) {
        useStores(r);
        auto e = makeEngine(AI_SEED);
        return play(*e, games);
    }

    // The same with the computer seats at the strong level and the search of STRONG_BUDGET.
    static Result runStrong(const Rules& r = STRONG_RULES, int32_t games = STRONG_GAMES) {
        useStores(r);
        Setting::i().set(Setting::CPU_LEVEL, StrongAI::LEVEL_STRONG);
        auto e = makeEngine(AI_SEED);
        e->getStrongAI().setBudget(STRONG_BUDGET);
        return play(*e, games);
    }

    static Result play(TalvaneGameEngine& engine, int32_t games) {
        TalvaneGameEngine* e = &engine;
        Result out{0, 1469598103934665603ull, 0};
        for (int32_t seed = 1; seed <= games; ++seed) {
            if (!playGame(*e, seed)) continue;
            ++out.played;
            for (int32_t id : e->getPlayerManager()->getNextPlayersRankIds()) {
                out.finishingOrders ^= static_cast<uint64_t>(id + 1);
                out.finishingOrders *= 1099511628211ull;
            }
        }
        out.totalScore = Score::i().get(Score::TOTAL_SCORE);
        return out;
    }
};

}  // namespace talvane
