// The option screens' engine: a TableEngine without a table, used only for the get, set and reset commands
// of one of the three persisted stores (rules, settings or score records).
// Every engine in the process shares those stores, so what this one writes the table's engine reads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "playingcards/json/JsonCmd.hpp"

namespace talvane {

class TableEngine;

class OptionEngine {
  public:
    enum class Store { Rule, Setting, Score };

    explicit OptionEngine(Store store);
    ~OptionEngine();
    OptionEngine(const OptionEngine&) = delete;
    OptionEngine& operator=(const OptionEngine&) = delete;

    Store store() const { return mStore; }
    // The engine's value for `key` ("getR", "getS" or "getSc"): the stored value, or the default where the
    // store lacks the key or holds a value out of its range; 0 when the command fails.
    double get(const std::string& key);
    // "setR" / "setS" / "setSc": true when the engine stored the value. A refusal (unknown key, unchanged
    // or out-of-range value) leaves the store as it was.
    bool set(const std::string& key, int value);
    // "resetR" / "resetS" / "resetSc": every key of the store back to its default.
    bool reset();

    // Sees every command record after the engine answered it (tests); none by default.
    using CommandObserver = std::function<void(const JsonCmd&)>;
    static void setCommandObserver(CommandObserver observer) { sObserver = std::move(observer); }

  private:
    Store mStore;
    std::unique_ptr<TableEngine> mEngine;
    static inline CommandObserver sObserver;
};

}  // namespace talvane
