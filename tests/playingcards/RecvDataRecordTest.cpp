// Every reply record: its JSON form as the console prints it, read back through get, and refusals of
// malformed objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetPlayersInfo.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

namespace talvane {
namespace {

using nlohmann::json;

// The values follow from the id so that SEATS can spell them out by hand: id 0 gives type 0, the
// rank 大富豪 and passCounter 1, while id 1 gives type 1, an empty rank and passCounter 2. A change
// here needs the same change in SEATS.
PlayerPublicView seat(int32_t id) {
    PlayerPublicView v;
    v.id = id;
    v.type = id == 0 ? 0 : 1;
    v.name = "P" + std::to_string(id);
    v.rank = id == 0 ? "大富豪" : "";
    v.passCounter = id + 1;
    v.cards = {"S05", "J01"};
    return v;
}

// A snapshot mid-game (no scores, no places) and one at the end of a game.
RecvDataSubGameInfo midGame() {
    // Fields not set here keep the record's defaults, and MID_GAME spells those out too (both
    // completion flags false, an empty playerKinshiAgaris), so a changed default also fails the
    // text comparison.
    RecvDataSubGameInfo g;
    g.playerId = 2;
    g.nextPlayerId = 3;
    g.tunnelLefts = {1, 2, 3, 4};
    g.tunnelRights = {13, 12, 11, 10};
    return g;
}
RecvDataSubGameInfo endOfGame() {
    // Starting from the mid-game snapshot keeps playerId 2 and both tunnel lists; nextPlayerId is
    // then overwritten, from 3 to -1.
    RecvDataSubGameInfo g = midGame();
    g.playerIsComplete = true;
    g.playerKinshiAgaris = {"ジョーカーあまり"};
    g.nextPlayerId = -1;
    g.isGameComplete = true;
    g.nextPlayerRankIds = std::vector<int32_t>{1, 0, -1};
    g.totalScore = 125.5;
    // The score is held as a floating-point number, so the whole number 300 is expected as 300.0
    // in END_OF_GAME.
    g.totalScoreBest = 300;
    // A flag set to false must still be written. Leaving it unset drops the key altogether, as in
    // MID_GAME, so false and unset are different states here.
    g.isTotalScoreUpdating = false;
    g.currentFirstRenzokuNum = 2;
    return g;
}

// Records are compared as text, so these strings must match dump() exactly: no spaces, and keys in
// alphabetical order, which is how nlohmann::json sorts an object's keys by default.
const char* const MID_GAME =
    R"j({"isGameComplete":false,"nextPlayerId":3,"nextPlayerRankIds":null,"playerId":2,"playerIsComplete":false,)j"
    R"j("playerKinshiAgaris":[],"tunnelLefts":[1,2,3,4],"tunnelRights":[13,12,11,10]})j";
const char* const END_OF_GAME =
    R"j({"currentFirstRenzokuNum":2,"isGameComplete":true,"isTotalScoreUpdating":false,"nextPlayerId":-1,)j"
    R"j("nextPlayerRankIds":[1,0,-1],"playerId":2,"playerIsComplete":true,)j"
    R"j("playerKinshiAgaris":["ジョーカーあまり"],"totalScore":125.5,"totalScoreBest":300.0,)j"
    R"j("tunnelLefts":[1,2,3,4],"tunnelRights":[13,12,11,10]})j";
const char* const SEATS =
    R"j([{"cards":["S05","J01"],"id":0,"name":"P0","passCounter":1,"rank":"大富豪","type":0},)j"
    R"j({"cards":["S05","J01"],"id":1,"name":"P1","passCounter":2,"rank":"","type":1}])j";

// Hides the concrete record class behind base pointers and two functions, so that one loop can run
// the same checks on records of different classes.
struct Case {
    std::string typeName;
    std::shared_ptr<RecvDataBase> record;
    std::string wire;  // the record's JSON text
    // get(const json&) of the record's class, as a base pointer.
    std::function<std::shared_ptr<RecvDataBase>(const json&)> read;
    // get(shared_ptr) of the record's class: the record itself or nothing.
    std::function<std::shared_ptr<RecvDataBase>(const std::shared_ptr<RecvDataBase>&)> cast;
};

// R can't be deduced from a lambda passed as std::function, so each call names it, and the auto&
// parameter of the lambda then becomes R&. The record starts default-constructed, which makes an
// empty fill a test of the defaults.
template <typename R>
Case make(std::function<void(R&)> fill, std::string wire) {
    auto r = std::make_shared<R>();
    fill(*r);
    // The two lambdas pick different overloads of R::get by argument type: one parses JSON into a
    // new record, the other takes an existing base pointer. They capture nothing, so a Case stays
    // usable after make returns.
    return {R::TYPE_NAME, r, std::move(wire), [](const json& j) { return R::get(j); },
            [](const std::shared_ptr<RecvDataBase>& b) { return R::get(b); }};
}

// Puts a larger JSON text in place of the first "@name" marker, so that "gameInfo":@g becomes
// "gameInfo":{...}. The marker must be present: otherwise find gives npos and replace throws
// std::out_of_range.
std::string sub(std::string text, const std::string& name, const std::string& value) {
    const std::string key = "@" + name;
    text.replace(text.find(key), key.size(), value);
    return text;
}

std::vector<Case> cases() {
    return {
        make<RecvDataNewGame>(
            [](auto& r) {
                r.gameCompleteNum = 4;
                r.seed = 12345;
                r.jokerNum = 2;
                r.players = {seat(0), seat(1)};
            },
            sub(R"j({"gameCompleteNum":4,"jokerNum":2,"players":@seats,"seed":12345})j", "seats", SEATS)),
        make<RecvDataDiscard7>(
            [](auto& r) {
                r.playerIds = {2, 0, 1, 3};
                r.cardStrs = {"S07", "H07", "D07", "C07"};
            },
            R"j({"cardStrs":["S07","H07","D07","C07"],"playerIds":[2,0,1,3]})j"),
        make<RecvDataStart>([](auto& r) { r.startPlayerId = 3; }, R"j({"startPlayerId":3})j"),
        make<RecvDataDiscard>(
            [](auto& r) {
                r.playerId = 2;
                r.discardCards = {"J01(S09)", "S10"};
                r.passCounter = 1;
                r.gameInfo = midGame();
            },
            sub(R"j({"discardCards":["J01(S09)","S10"],"gameInfo":@g,"passCounter":1,"playerId":2})j", "g",
                MID_GAME)),
        make<RecvDataDiscardJokerBehave>(
            [](auto& r) {
                r.playerId = 1;
                r.jokerCardStr = "J02(H05)";
                r.jokerBehaveCardStr = "H05";
                r.gameInfo = endOfGame();
            },
            sub(R"j({"gameInfo":@g,"jokerBehaveCardStr":"H05","jokerCardStr":"J02(H05)","playerId":1})j", "g",
                END_OF_GAME)),
        make<RecvDataDiscardJokerReciveAsk>(
            [](auto& r) {
                r.playerId = 0;
                r.jokerCardStr = "J01(S09)";
                r.isRecieved = true;
                r.humanPlayerSortedCardStrs = std::vector<std::string>{"S05", "J01"};
                r.gameInfo = midGame();
            },
            sub(R"j({"gameInfo":@g,"humanPlayerSortedCardStrs":["S05","J01"],"isRecieved":true,)j"
                R"j("jokerCardStr":"J01(S09)","playerId":0})j",
                "g", MID_GAME)),
        // A computer seat's answer carries no hand.
        make<RecvDataDiscardJokerReciveAsk>(
            [](auto& r) {
                r.playerId = 3;
                r.jokerCardStr = "J01";
                r.gameInfo = midGame();
            },
            sub(R"j({"gameInfo":@g,"humanPlayerSortedCardStrs":null,"isRecieved":false,"jokerCardStr":"J01",)j"
                R"j("playerId":3})j",
                "g", MID_GAME)),
        make<RecvDataGameSkip>([](auto& r) { r.gameInfo = endOfGame(); },
                               sub(R"j({"gameInfo":@g})j", "g", END_OF_GAME)),
        make<RecvDataGameSkip>([](auto&) {}, R"j({"gameInfo":null})j"),
        make<RecvDataLoad>(
            [](auto& r) {
                r.gameCompleteNum = 7;
                r.seed = -5;
                r.jokerNum = 1;
                r.players = {seat(0), seat(1)};
                r.turnId = 1;
                r.discardedCardsBitTbls = {64, 96, 64, 4160};
                r.tunnelLefts = {1, 2, 3, 4};
                r.tunnelRights = {13, 12, 11, 10};
                r.discardedJokerCards = {"J01", "J02(H05)"};
                r.askJokerPlayerIds = {0};
                r.askJokerCards = {"J02(H05)"};
                r.nextPlayerRankIds = {1, -1};
                r.totalScore = 42;
                r.isTotalScoreUpdating = true;
                r.currentFirstRenzokuNum = 3;
            },
            sub(R"j({"askJokerCards":["J02(H05)"],"askJokerPlayerIds":[0],"currentFirstRenzokuNum":3,)j"
                R"j("discardedCardsBitTbls":[64,96,64,4160],"discardedJokerCards":["J01","J02(H05)"],)j"
                R"j("gameCompleteNum":7,"isTotalScoreUpdating":true,"jokerNum":1,"nextPlayerRankIds":[1,-1],)j"
                R"j("players":@seats,"seed":-5,"totalScore":42.0,"tunnelLefts":[1,2,3,4],)j"
                R"j("tunnelRights":[13,12,11,10],"turnId":1})j",
                "seats", SEATS)),
        make<RecvDataCanExecute>([](auto& r) { r.canExecute = true; }, R"j({"canExecute":true})j"),
        make<RecvDataCanSelect>([](auto& r) { r.canSelect = true; }, R"j({"canSelect":true})j"),
        make<RecvDataCanPass>([](auto& r) { r.canPass = true; }, R"j({"canPass":true})j"),
        make<RecvDataGetSelectableCards>(
            [](auto& r) {
                r.cards = {"J01(S08)", "S09"};
            },
            R"j({"cards":["J01(S08)","S09"]})j"),
        make<RecvDataGetNextPlayerRank>([](auto& r) { r.rank = "富豪"; }, R"j({"rank":"富豪"})j"),
        make<RecvDataGetNextPlayerRank>([](auto&) {}, R"j({"rank":null})j"),
        make<RecvDataGetPlayersInfo>(
            [](auto& r) {
                r.players = {seat(0), seat(1)};
            },
            sub(R"j({"players":@seats})j", "seats", SEATS)),
        make<RecvDataSortSelectedCardsBySuit>(
            [](auto& r) {
                r.cards = {"S06", "S08"};
            },
            R"j({"cards":["S06","S08"]})j"),
        make<RecvDataGetCardSuitOrders>(
            [](auto& r) {
                r.suits = {0, 2, 3, 1};
            },
            R"j({"suits":[0,2,3,1]})j"),
        make<RecvDataGetRule>([](auto& r) { r.value = 2; }, R"j({"value":2})j"),
        make<RecvDataGetSetting>([](auto& r) { r.value = -1; }, R"j({"value":-1})j"),
        make<RecvDataGetScore>([](auto& r) { r.value = 1234.5; }, R"j({"value":1234.5})j"),
        make<RecvDataHint>(
            [](auto& r) {
                r.playerId = 0;
                r.cards = {"J01(S09)", "S10"};
                r.handCards = {"J01", "S10"};
            },
            R"j({"cards":["J01(S09)","S10"],"handCards":["J01","S10"],"isPass":false,"playerId":0})j"),
        make<RecvDataUnplayableReason>(
            [](auto& r) {
                r.cardStr = "S05";
                r.reason = "先に♠6が出ている必要があります";
                r.kind = "needsCardFirst";
                r.cards = {"S06"};
            },
            R"j({"cardStr":"S05","cards":["S06"],"kind":"needsCardFirst","reason":"先に♠6が出ている必要があります"})j"),
    };
}

// Writes the record, parses the expected text and writes the result again. Comparing the second
// text with the first shows that reading restored the fields, without the records needing a
// comparison operator.
TEST(RecvDataRecordTest, EveryRecordWritesItsFieldsAndReadsThemBack) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(c.record->typeName(), c.typeName);
        EXPECT_EQ(c.record->toJson().dump(), c.wire);
        auto back = c.read(json::parse(c.wire));
        // Stops before back is dereferenced. It leaves the whole test, so the cases after a
        // failing one are not run.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->typeName(), c.typeName);
        EXPECT_EQ(back->toJson().dump(), c.wire);
        // Shared pointers compare by address, so this demands the very same record and not an
        // equal copy.
        EXPECT_EQ(c.cast(c.record), c.record);
    }
}

TEST(RecvDataRecordTest, MalformedObjectsReadAsNothing) {
    // One list serves both loops, because each case is also checked against the records of the
    // others.
    const std::vector<Case> all = cases();
    for (const Case& c : all) {
        SCOPED_TRACE(c.typeName);
        const json good = json::parse(c.wire);
        // A value that is not an object at all must give null and not throw.
        EXPECT_EQ(c.read(json::array()), nullptr);
        EXPECT_EQ(c.read(json("text")), nullptr);
        for (const auto& [key, value] : good.items()) {
            // Each round damages a fresh copy, so one key is wrong at a time and the object being
            // iterated is never changed.
            json missing = good;
            missing.erase(key);
            json wrong = good;
            // An object fits none of the number, text, flag or list fields. For gameInfo, which is
            // itself an object, it is refused because the snapshot's required keys are absent.
            wrong[key] = json::object({{"x", 1}});
            // A field that may be nothing reads a missing key or null as nothing; every other field is
            // required.
            const bool optional = key == "gameInfo" || key == "rank" || key == "humanPlayerSortedCardStrs";
            // With rank removed, {"rank":null} becomes {} and must still read as a record; with
            // canPass removed, {"canPass":true} also becomes {} but must be refused.
            EXPECT_EQ(c.read(missing) != nullptr, optional) << key;
            // This holds for the optional fields too: a value of the wrong type refuses the record
            // and is not taken as nothing.
            EXPECT_EQ(c.read(wrong), nullptr) << key;
        }
        // Another record's object (or the same one under another class) is not taken for this one.
        for (const Case& other : all) {
            // Cases of the same class are skipped, since its get would rightly accept them. The
            // remaining pairs include classes with identical fields, such as RecvDataGetRule and
            // RecvDataGetSetting with their single "value", so the cast has to go by class and not
            // by content.
            if (other.typeName == c.typeName) continue;
            EXPECT_EQ(c.cast(other.record), nullptr) << other.typeName;
        }
    }
}

TEST(RecvDataRecordTest, SnapshotScoresAreLeftOutUntilTheGameEnds) {
    // Mid-game, the four score fields are absent and the places null; a reader takes both back as nothing.
    auto g = RecvDataSubGameInfo::get(json::parse(MID_GAME));
    ASSERT_TRUE(g.has_value());
    // These are optionals, so the condition tests whether a value is present and not what it is: a
    // stored 0 or false would fail here as well.
    EXPECT_FALSE(g->nextPlayerRankIds || g->totalScore || g->totalScoreBest || g->isTotalScoreUpdating ||
                 g->currentFirstRenzokuNum);
    auto end = RecvDataSubGameInfo::get(json::parse(END_OF_GAME));
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->totalScore, 125.5);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(end->nextPlayerRankIds, (std::vector<int32_t>{1, 0, -1}));
    json badPlaces = json::parse(END_OF_GAME);
    // One bad element refuses the whole snapshot; the good 1 before it is not kept.
    badPlaces["nextPlayerRankIds"] = json::array({1, "x"});
    EXPECT_FALSE(RecvDataSubGameInfo::get(badPlaces).has_value());
    json bigInt = json::parse(MID_GAME);
    // 2^40 is 1099511627776, far above the 32-bit maximum of 2147483647. Its low 32 bits are all
    // zero, so cutting it down would silently give player 0, which is why it must be refused.
    bigInt["playerId"] = 1LL << 40;
    EXPECT_FALSE(RecvDataSubGameInfo::get(bigInt).has_value());
}

}  // namespace
}  // namespace talvane
