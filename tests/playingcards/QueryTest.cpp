// Query commands the table asks during the human's turn, and the debug texts.
#include "PositionFixture.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetPlayersInfo.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"

namespace talvane::test {

using QueryTest = PositionTest;
using P = std::vector<nlohmann::json>;

TEST_F(QueryTest, CanExecuteSelectPass) {
    arrange({"S07"}, {"S05", "S06", "S08", "S09"});
    // Keeps two kinds of no apart: an empty optional means that the command was refused, while
    // false means that it ran and the cards cannot be played.
    auto canExecute = [&](P params) -> std::optional<bool> {
        auto r = send("cE", std::move(params));
        if (!r.succeeded()) return std::nullopt;
        return RecvDataCanExecute::get(r.recvData)->canExecute;
    };
    EXPECT_EQ(canExecute({"S06"}), true);
    // S05 is blocked by the held S06. In the next check S06 and S08 are each playable, but they
    // are two groups and not one play.
    EXPECT_EQ(canExecute({"S05"}), false);
    EXPECT_EQ(canExecute({"S06 S08"}), false);
    EXPECT_EQ(canExecute({"pass"}), true);
    EXPECT_EQ(canExecute({"S06", "S08"}), std::nullopt);  // two parameters
    EXPECT_EQ(canExecute({"H02"}), std::nullopt);         // not in the hand
    EXPECT_EQ(canExecute({""}), std::nullopt);
    // The same split for selecting: S09 gets a plain false because S08 is held, whereas a call
    // without a card is refused.
    auto canSelect = [&](P params) -> std::optional<bool> {
        auto r = send("cS", std::move(params));
        if (!r.succeeded()) return std::nullopt;
        return RecvDataCanSelect::get(r.recvData)->canSelect;
    };
    EXPECT_EQ(canSelect({"S08"}), true);
    EXPECT_EQ(canSelect({"S09"}), false);
    EXPECT_EQ(canSelect({}), std::nullopt);
    auto cp = send("cP");
    EXPECT_TRUE(RecvDataCanPass::get(cp.recvData)->canPass);
    EXPECT_TRUE(cp.messages.empty());
}

TEST_F(QueryTest, SelectableCardsWithJokers) {
    arrange({"S07"}, {"S05", "S10", "J01", "J02"});
    // Turns a missing reply into the text "<false>", so a refused call cannot be mistaken for an
    // empty list of cards.
    auto gsc = [&](P params) {
        auto r = send("gSc", std::move(params));
        auto rep = RecvDataGetSelectableCards::get(r.recvData);
        return rep ? rep->cards : std::vector<std::string>{"<false>"};
    };
    // S10 is two places beyond the 8, so choosing it brings in both Jokers, J01 as the 8 and J02
    // as the 9. A Joker chosen alone stands for nothing yet and comes back plain.
    EXPECT_EQ(gsc({"S10"}), (std::vector<std::string>{"J01(S08)", "J02(S09)", "S10"}));
    EXPECT_EQ(gsc({"J01"}), (std::vector<std::string>{"J01"}));
    // The selection comes first and the new card last; a Joker first answers the cards themselves.
    EXPECT_EQ(gsc({"J01", "S05"}), (std::vector<std::string>{"J01(S06)", "S05"}));
    EXPECT_EQ(gsc({"S05", "J01"}), (std::vector<std::string>{"J01", "S05"}));
    EXPECT_EQ(gsc({}), (std::vector<std::string>{"<false>"}));
    // The first parameter is the new card and the second the cards already selected. S05 needs
    // only the 6 filled, so with J01 chosen there is no group that could take J02 too: the command
    // runs and answers false.
    auto cs = send("cS", {"J02", "S05 J01"});
    ASSERT_TRUE(cs.succeeded());
    EXPECT_FALSE(RecvDataCanSelect::get(cs.recvData)->canSelect);
}

// No game has been dealt, so all of these fail, but not alike: "cS" gives no line, while the
// commands in the loop name the state they need.
TEST_F(QueryTest, OutsideTheHumansTurn) {
    send("init");
    EXPECT_FALSE(send("cE", {"S06"}).succeeded());
    EXPECT_TRUE(send("cS", {"S06"}).messages.empty());
    for (const char* c : {"gSc", "sDs", "te", "rte"}) {
        auto r = send(c, {"S06"});
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.messages, std::vector<std::string>{"command error. state:wait_new enable state:wait_discard"});
    }
}

TEST_F(QueryTest, PlacesPlayersAndSorting) {
    arrange({"S07"}, {"S09", "S06", "S08"});
    // Three outcomes: a refused command gives "<false>", a seat without a place gives an empty
    // optional, and otherwise the text of the place comes back.
    auto rank = [&](P params) -> std::optional<std::string> {
        auto r = send("gNPR", std::move(params));
        if (!r.succeeded()) return std::string("<false>");
        return RecvDataGetNextPlayerRank::get(r.recvData)->rank;
    };
    // The second parameter must be there, but its value is not what counts, as an empty string
    // passes below. Id -1 is refused, while the unknown id 9 is accepted and simply has no place.
    EXPECT_EQ(rank({0, true}), std::nullopt);
    EXPECT_EQ(rank({0}), "<false>");
    EXPECT_EQ(rank({-1, true}), "<false>");
    // Puts seat 0 in first place directly, without playing a game to its end.
    pm()->getPlayerRank().pushRank(seat(0));
    EXPECT_EQ(rank({0, true}), "１位");
    EXPECT_EQ(rank({"0", ""}), "１位");
    EXPECT_EQ(rank({9, true}), std::nullopt);

    auto gpi = [&](P params) { return RecvDataGetPlayersInfo::get(send("gpi", std::move(params)).recvData)->players; };
    EXPECT_EQ(gpi({}).size(), 4u);
    EXPECT_EQ(gpi({""}).size(), 4u);
    // Ids without a seat are dropped without an error, so only seat 2 is left. No parameter, or a
    // single empty one, asks for all four seats.
    auto some = gpi({"2", "9"});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].id, 2);

    auto sds = RecvDataSortSelectedCardsBySuit::get(send("sDs", {"S09 S06"}).recvData);
    EXPECT_EQ(sds->cards, (std::vector<std::string>{"S06", "S09"}));
}

TEST_F(QueryTest, PublicViewSortsBySetting) {
    arrange({"S07"}, {"H05", "S13", "C05"});
    EXPECT_EQ(seat(0)->toJSON().cards, (std::vector<std::string>{"S13", "C05", "H05"}));
    // The setting is read when the view is built, so the same hand changes order without a new
    // deal. By number the two fives come first, clubs before hearts, and the king last.
    Setting::i().set(Setting::SORT_CARD_TYPE, Setting::SORT_CARD_TYPE_NUMBER);
    EXPECT_EQ(seat(0)->toJSON().cards, (std::vector<std::string>{"C05", "H05", "S13"}));
}

TEST_F(QueryTest, DebugTexts) {
    arrange({"S01", "S02", "S03", "S04", "S05", "S06", "S07"}, {"S08"});
    auto print = send("print");
    EXPECT_TRUE(print.succeeded());
    const std::string& text = print.messages.front();
    // Searching backwards from position 0 tests only the start of the text, so what follows the
    // header can change freely.
    EXPECT_EQ(text.rfind("場札の情報\nストックカード : \nなし\n捨て札 : \n  1 2 3 4 5 6 7 8 9 0 J Q K\n", 0), 0u);
    // The columns run from the ace up, but the number in brackets has its highest bit first: ace
    // to 7 set bits 1 to 7, and the 0 at the end is bit 0, which stands for no card.
    EXPECT_NE(text.find("♠ 1 1 1 1 1 1 1 0 0 0 0 0 0 (11111110)"), std::string::npos);
    EXPECT_NE(text.find("i:00 You ふつう パス:0/3 あがり:false #\nS08\n"), std::string::npos);
    auto te = send("te");
    EXPECT_TRUE(te.succeeded());
    // Each slot prints its number of groups and then the groups. S08 is the one group without
    // Jokers, and the two empty slots show 0 and the word for none.
    EXPECT_EQ(te.messages.front(),
              "You: 持っているカード\nS08\n捨てれるカード\nTe: 3\njoker[0]: 1\nS08\njoker[1]: 0\nなし\n"
              "joker[2]: 0\nなし\n\n");
}

}  // namespace talvane::test
