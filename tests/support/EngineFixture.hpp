// Shared test fixture for engine tests: fresh in-memory stores, fresh rule/setting/score instances, Japanese
// texts, a fixed clock and a scripted or seeded uniform source; plus a one-line command helper.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "common/gettext/GetText.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/UniformSource.hpp"
#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "storage/SharedObject.hpp"

namespace talvane::test {

// Drops every process-wide store instance and points the stores at a private in-memory database.
inline void resetStores(const std::string& location = ":memory:") {
    Rule::resetInstance();
    Setting::resetInstance();
    Score::resetInstance();
    SharedObject::setLocation(location);
}

// Uniform source: scripted values first, then a seeded generator.
class ScriptedUniform {
  public:
    explicit ScriptedUniform(uint32_t seed = 7) : mSource(seed) {}
    void push(double v) { mScript.push_back(v); }
    double next() {
        if (!mScript.empty()) {
            double v = mScript.front();
            mScript.pop_front();
            return v;
        }
        return mSource.next();
    }

  private:
    std::deque<double> mScript;
    UniformSource mSource;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetText::reset();
        resetStores();
        mUniform = std::make_shared<ScriptedUniform>();
        mEngine = makeEngine();
    }
    void TearDown() override {
        mEngine.reset();
        resetStores();
    }

    std::unique_ptr<TalvaneGameEngine> makeEngine() {
        auto u = mUniform;
        return std::make_unique<TalvaneGameEngine>([] { return int64_t{4242}; }, [u] { return u->next(); });
    }

    // Sends cmd with the given parameters (texts) and returns the handled record.
    JsonCmd send(const std::string& cmd, std::vector<nlohmann::json> params = {}) {
        return send(*mEngine, cmd, std::move(params));
    }
    static JsonCmd send(TalvaneGameEngine& engine, const std::string& cmd,
                        std::vector<nlohmann::json> params = {}) {
        JsonCmd c;
        c.cmd = cmd;
        for (auto& p : params)
            c.params.push_back(std::move(p));
        engine.recvCmd(c);
        return c;
    }
    // init, new with the seed, discard7, start.
    void startGame(int32_t seed) {
        ASSERT_TRUE(send("init").succeeded());
        ASSERT_TRUE(send("new", {std::to_string(seed)}).succeeded());
        ASSERT_TRUE(send("discard7").succeeded());
        ASSERT_TRUE(send("start").succeeded());
    }

    std::shared_ptr<ScriptedUniform> mUniform;
    std::unique_ptr<TalvaneGameEngine> mEngine;
};

}  // namespace talvane::test
