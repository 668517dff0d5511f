// "gUr": why a card of the current seat's hand cannot be played, for each rule that can stop it: a card
// its suit needs first on either side, a tunnel that closed the usual side (rule 1, not rule 2), a Joker
// without a card to go with; as a sentence and as its kind with the cards it names. A playable card has no
// reason; a query for a card the seat does not hold, off the seat's turn or with the wrong parameters is
// refused with its reason.
#include <gtest/gtest.h>

#include "PositionFixture.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"

namespace talvane::test {
namespace {

class UnplayableReasonTest : public PositionTest {};

TEST_F(UnplayableReasonTest, EachRuleThatStopsACardNamesItsReason) {
    const std::vector<std::string> leftTunnel = {"S01", "S02", "S03", "S04", "S05", "S06", "S07"};
    struct Case {
        const char* name;
        std::vector<std::string> table, hand;
        int32_t tType;
        std::string card, reason, kind;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a playable card", {"S07"}, {"S08", "S05", "H02"}, 0, "S08", "", "playable", {}},
        {"the low side needs the 6 first",
         {"S07"},
         {"S08", "S05", "H02"},
         0,
         "S05",
         "先に♠6が出ている必要があります",
         "needsCardFirst",
         {"S06"}},
        {"the high side needs the 9 first",
         {"S07", "S08"},
         {"S11", "H02"},
         0,
         "S11",
         "先に♠9が出ている必要があります",
         "needsCardFirst",
         {"S09"}},
        {"tunnel rule 1 closes the usual side",
         leftTunnel,
         {"S08", "S13", "S12"},
         1,
         "S08",
         "トンネルのため、このスートはKの側からしか出せません",
         "tunnelOtherSide",
         {"S13"}},
        {"tunnel rule 1 goes on from the king",
         leftTunnel,
         {"S08", "S13", "S12"},
         1,
         "S12",
         "先に♠Kが出ている必要があります",
         "needsCardFirst",
         {"S13"}},
        {"tunnel rule 2 keeps both sides", leftTunnel, {"S08", "S13", "S12"}, 2, "S08", "", "playable", {}},
        {"a Joker with nothing to go with",
         {"S07", "H07", "D07", "C07"},
         {"J01", "H02"},
         0,
         "J01",
         "ジョーカーは、出せるカードと一緒に出します",
         "jokerNeedsSuitCard",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mEngine = makeEngine();
        arrange(c.table, c.hand, c.tType);
        const JsonCmd reply = send("gUr", {c.card});
        ASSERT_TRUE(reply.succeeded());
        auto data = RecvDataUnplayableReason::get(reply.recvData);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->reason, c.reason);
        EXPECT_EQ(data->cardStr, c.card);
        EXPECT_EQ(data->kind, c.kind);
        EXPECT_EQ(data->cards, c.named);
    }
}

TEST_F(UnplayableReasonTest, ARefusedQuerySaysWhy) {
    arrange({"S07"}, {"S08", "S05"});
    struct Case {
        std::vector<nlohmann::json> params;
        const char* line;
    };
    const Case cases[] = {
        {{"D13"}, "gUr:NG,not in the hand: D13"},
        {{"X99"}, "gUr:NG,not a card: X99"},
        {{}, "gUr:NG,one card expected, got 0"},
        {{"S05", "S08"}, "gUr:NG,one card expected, got 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const JsonCmd r = send("gUr", c.params);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{c.line});
        EXPECT_EQ(r.recvData, nullptr);
    }
    ASSERT_TRUE(send("end").succeeded());
    const JsonCmd late = send("gUr", {"S05"});
    EXPECT_FALSE(late.succeeded());
    EXPECT_EQ(late.messages, std::vector<std::string>{"command error. state:end enable state:wait_discard"});
}

}  // namespace
}  // namespace talvane::test
