// What a table scene takes from the program that makes it, handed over through the scene factory: the
// runtime clock its timers run on, an observer of its engine commands, the computer players' random source
// and the demo flag. Copied into each scene at construction.
#pragma once

#include <functional>

#include "platform/time/Clock.hpp"
#include "playingcards/json/JsonCmd.hpp"

namespace talvane {

class GameSceneContext {
  public:
    // Sees every command record a scene sends, after the engine filled it in (tests, diagnostics).
    using CommandObserver = std::function<void(const JsonCmd&)>;

    // The runtime clock; not owned, must outlive every scene made with this context. None: a process-wide
    // clock that the runtime must then advance (fallbackClock).
    Clock* clock = nullptr;
    CommandObserver commandObserver;
    // The [0, 1) source of the computer players (none: the engine's default).
    std::function<double()> uniform;
    // The human's seat plays by itself (the engine chooses), a Joker offer is declined and a finished game
    // is followed by the next one after a short wait.
    bool demo = false;

    Clock& clockOrFallback() const { return clock ? *clock : fallbackClock(); }
    static Clock& fallbackClock();
};

}  // namespace talvane
