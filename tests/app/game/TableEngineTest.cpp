// The table's engine client: its answer about the whole hand agrees with the engine's one-card answers on
// every turn of a game with Jokers (what it keeps from one question to the next never outlives the turn),
// and a turn-ending reply is followed by a save at a table only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/ReplyGameInfo.hpp"
#include "game/TableEngine.hpp"
#include "platform/time/Clock.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "storage/SharedObject.hpp"

namespace talvane::testing {
namespace {

using E = TalvaneGameEngine;
using Store = TableEngine::Store;

class TableEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { cleanUp(); }
    void TearDown() override { cleanUp(); }
    static void cleanUp() {
        SharedObject::setLocation(":memory:");
        Rule::resetInstance();
        Setting::resetInstance();
        Score::resetInstance();
    }
    GameSceneContext context() {
        GameSceneContext c;
        c.clock = &clock;
        c.uniform = [gen = std::make_shared<std::mt19937>(20270104)] {
            return std::uniform_real_distribution<double>(0.0, 1.0)(*gen);
        };
        c.commandObserver = [this](const JsonCmd& cmd) { sent.push_back(cmd.cmd); };
        return c;
    }
    // Every card string of a deck with two Jokers: a card the current seat does not hold is never playable.
    static std::vector<std::string> deck() {
        std::vector<std::string> out;
        for (char suit : std::string("SCHD"))
            for (int n = 1; n <= 13; ++n)
                out.push_back(std::string(1, suit) + (n < 10 ? "0" : "") + std::to_string(n));
        out.insert(out.end(), {"J01", "J02"});
        return out;
    }

    Clock clock;
    std::vector<std::string> sent;
};

// One "cS" sent straight to the engine, past the client's own reasoning.
bool engineSays(TableEngine& engine, const std::string& card, const std::string& selection) {
    auto params = nlohmann::json::array({card});
    if (!selection.empty()) params.push_back(selection);
    JsonCmd r = engine.send(TalvaneCMD::CAN_SELECT, params);
    auto d = RecvDataCanSelect::get(r.recvData);
    return r.succeeded() && d && d->canSelect;
}

TEST_F(TableEngineTest, TheHandsPlayableCardsAgreeWithTheEnginesOneCardAnswersOnEveryTurn) {
    TableEngine engine(context());
    ASSERT_TRUE(engine.set(Store::Rule, Rule::JOKER_NUM, 2));
    engine.send(TalvaneCMD::RECV_INIT);
    engine.send(TalvaneCMD::RECV_NEW_GAME);
    engine.send(TalvaneCMD::RECV_DISCARD7);
    JsonCmd reply = engine.send(TalvaneCMD::RECV_START);
    ASSERT_TRUE(RecvDataStart::get(reply.recvData));
    int current = RecvDataStart::get(reply.recvData)->startPlayerId;
    const auto cards = deck();
    int turnsChecked = 0, multiCardSelections = 0;
    for (int step = 0; step < 400 && !engine.inState(E::STATE_GAME_COMPLETE); ++step) {
        if (engine.inState(E::STATE_WAIT_DISCARD)) {
            // The empty selection, each card playable alone, and each pair the engine lets grow from one.
            std::vector<std::string> selections{""};
            for (const auto& c : cards)
                if (engineSays(engine, c, "")) selections.push_back(c);
            const std::size_t singles = selections.size();
            for (std::size_t i = 1; i < singles; ++i)
                for (const auto& c : cards)
                    if (c != selections[i] && engineSays(engine, c, selections[i])) {
                        selections.push_back(selections[i] + " " + c);
                        ++multiCardSelections;
                    }
            for (const auto& selection : selections) {
                std::vector<bool> expected;
                for (const auto& c : cards)
                    expected.push_back(selection.find(c) != std::string::npos ||
                                       engineSays(engine, c, selection));
                EXPECT_EQ(engine.playableCards(cards, selection), expected)
                    << "selection '" << selection << "'";
            }
            ++turnsChecked;
            reply = engine.send(TalvaneCMD::RECV_DISCARD, nlohmann::json::array({current, "auto"}));
        } else if (engine.inState(E::STATE_WAIT_DISCARD_JOKER_BEHAVE)) {
            reply = engine.send(TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE);
        } else if (engine.inState(E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) {
            auto ask = RecvDataDiscardJokerBehave::get(reply.recvData);
            ASSERT_TRUE(ask);
            reply = engine.send(
                TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK,
                nlohmann::json::array({std::to_string(ask->playerId), ask->jokerCardStr, "false"}));
        } else {
            FAIL() << "unexpected state " << engine.state();
        }
        ASSERT_TRUE(reply.succeeded()) << reply.toJson().dump();
        if (auto info = ReplyGameInfo::of(reply); info && info->nextPlayerId != -1)
            current = info->nextPlayerId;
    }
    EXPECT_TRUE(engine.inState(E::STATE_GAME_COMPLETE));
    EXPECT_GT(turnsChecked, 20);
    EXPECT_GT(multiCardSelections, 0);
}

TEST_F(TableEngineTest, ATableSavesAfterEachTurnAndAClientWithoutATableNever) {
    TableEngine table(context());
    table.send(TalvaneCMD::RECV_INIT);
    table.send(TalvaneCMD::RECV_NEW_GAME);
    table.send(TalvaneCMD::RECV_DISCARD7);
    JsonCmd start = table.send(TalvaneCMD::RECV_START);
    ASSERT_TRUE(table.inState(E::STATE_WAIT_DISCARD));
    sent.clear();
    table.send(TalvaneCMD::RECV_DISCARD,
               nlohmann::json::array({RecvDataStart::get(start.recvData)->startPlayerId, "auto"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"discard", "save"}));

    // The saved game is in progress, so the menu offers to go on with it.
    EXPECT_TRUE(TableEngine::withoutTable()->loadsGameInProgress());
    std::vector<std::string> offTable;
    auto other = TableEngine::withoutTable([&](const JsonCmd& c) { offTable.push_back(c.cmd); });
    other->send(TalvaneCMD::RECV_INIT);
    other->send(TalvaneCMD::RECV_NEW_GAME);
    other->send(TalvaneCMD::RECV_DISCARD7);
    JsonCmd otherStart = other->send(TalvaneCMD::RECV_START);
    other->send(TalvaneCMD::RECV_DISCARD,
                nlohmann::json::array({RecvDataStart::get(otherStart.recvData)->startPlayerId, "auto"}));
    EXPECT_EQ(std::count(offTable.begin(), offTable.end(), "save"), 0);
}

}  // namespace
}  // namespace talvane::testing
