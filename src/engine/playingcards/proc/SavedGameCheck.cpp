// Saved-game validation. Everything is read defensively: a record may come from an old version or a damaged file.
#include "playingcards/proc/SavedGameCheck.hpp"

#include <array>
#include <set>
#include <vector>

#include "playingcards/Card.hpp"
#include "playingcards/CardManager.hpp"

namespace talvane {

namespace {

using nlohmann::json;

// Checks a saved-game record and returns the first problem found as text, or nothing when every
// test passes. The helpers test that a key is present with the right type and range, and turn card
// strings into deck places. Checker::run proves the shape of the record first, then the seats and
// finishing order, then that cards are not repeated, then the tunnels, and last that the state
// fits the rest. This order matters, because later steps convert and index values that earlier
// ones have already tested.
bool isInt(const json& o, const char* k) {
    auto it = o.find(k);
    return it != o.end() && it->is_number_integer() && it->get<int64_t>() >= INT32_MIN &&
           it->get<int64_t>() <= INT32_MAX;
}
// Call it only after isInt or a like test has passed for the key: at throws when the key is
// missing, and the cast does not check the range.
int32_t intOf(const json& o, const char* k) { return static_cast<int32_t>(o.at(k).get<int64_t>()); }

bool isStringList(const json& o, const char* k) {
    auto it = o.find(k);
    if (it == o.end() || !it->is_array()) return false;
    for (const auto& e : *it) {
        if (!e.is_string()) return false;
    }
    return true;
}
// The default size accepts a list of any length, including an empty one.
bool isIntList(const json& o, const char* k, size_t size = SIZE_MAX) {
    auto it = o.find(k);
    if (it == o.end() || !it->is_array() || (size != SIZE_MAX && it->size() != size)) return false;
    for (const auto& e : *it) {
        if (!e.is_number_integer() || e.get<int64_t>() < INT32_MIN || e.get<int64_t>() > INT32_MAX) return false;
    }
    return true;
}

// Deck place of a plain card string ("S01".."D13", "J01", "J02"), or -1.
int32_t plainIndex(const std::string& s) {
    // The length test must come first, as the digit tests below index s[1] and s[2].
    if (s.size() != 3) return -1;
    const int32_t suit = Card::getSuitFromCardStr(s);
    const int32_t num = Card::getNumberFromCardStr(s);
    if (suit < 0 || s[1] < '0' || s[1] > '9' || s[2] < '0' || s[2] > '9') return -1;
    return Card(num, suit).deckIndex();
}

// A Joker written with a behave suit card ("J01(S09)"): the Joker's deck place, or -1.
int32_t behaveJokerIndex(const std::string& s, int32_t* behaveIndex) {
    // In "J01(S09)" the brackets stand at 3 and 7, so the two substrings taken below are "J01" and
    // "S09".
    if (s.size() != 8 || s[3] != '(' || s[7] != ')') return -1;
    const int32_t j = plainIndex(s.substr(0, 3));
    const int32_t b = plainIndex(s.substr(4, 3));
    // Suit cards have places 0 to 51 and Jokers start at 52, so "S01(S09)" and "J01(J02)" both
    // give -1.
    if (j < 52 || b < 0 || b >= 52) return -1;
    if (behaveIndex) *behaveIndex = b;
    return j;
}

class Checker {
  public:
    std::optional<std::string> run(const json& rec) {
        if (!rec.is_object()) return "record is not an object";
        // The contains test must precede the indexing, since reading a missing key of a const
        // object with [] is not allowed.
        if (!rec.contains("mState") || !rec["mState"].is_string()) return "mState missing";
        if (!isInt(rec, "mSeed") || !isInt(rec, "mGameCompleteNum")) return "mSeed or mGameCompleteNum missing";
        const std::string state = rec["mState"];
        // Counters grow by one per game or pass: a value near the top of the range is damage.
        constexpr int32_t MAX_COUNT = 1 << 24;
        if (intOf(rec, "mGameCompleteNum") < 0 || intOf(rec, "mGameCompleteNum") > MAX_COUNT)
            return "completed-game count out of range";
        static const std::set<std::string> known = {"wait_init",       "wait_new",         "wait_discard7", "start",
                                                    "wait_discard",    "wait_discard_jb",  "wait_discard_jra",
                                                    "game_complete",   "end"};
        if (!known.count(state)) return "unknown state " + state;
        if (!rec.contains("mCardManager") || !rec["mCardManager"].is_object()) return "mCardManager missing";
        if (!rec.contains("mPlayerManager") || !rec["mPlayerManager"].is_object()) return "mPlayerManager missing";
        const json& cm = rec["mCardManager"];
        const json& pm = rec["mPlayerManager"];
        for (const char* k : {"mStockCards", "mUsedCards", "mTempJokerCards", "mUsedJokerCards"}) {
            if (!isStringList(cm, k)) return std::string(k) + " is not a list of card strings";
        }
        if (!isInt(cm, "mJokerNum")) return "mJokerNum missing";
        for (const char* k : {"mDiscardedCardsBitTbls", "mTunnelLefts", "mTunnelRights"}) {
            // Four entries, one per suit, let the loops further down index 0 to 3 without testing
            // the size again.
            if (!isIntList(cm, k, 4)) return std::string(k) + " is not 4 integers";
        }
        if (!isInt(pm, "mCurrentIdx") || !isInt(pm, "mTurnType") || !isInt(pm, "mPlayerCompleteCount"))
            return "seat counters missing";
        if (!pm.contains("mPlayers") || !pm["mPlayers"].is_array()) return "mPlayers missing";
        if (!isStringList(pm, "mAskJokerCards") || !isIntList(pm, "mAskJokerPlayerIds"))
            return "pending Joker lists missing";
        if (!pm.contains("mNextPlayerRank") || !pm["mNextPlayerRank"].is_object()) return "mNextPlayerRank missing";

        const json& players = pm["mPlayers"];
        // This is also true for "end", so the tests that need a running game exclude that state
        // themselves.
        const bool inGame = state != "wait_init" && state != "wait_new";
        // A record without seats passes here in wait_init, wait_new or end, and the seat, card and
        // tunnel tests below are not run for it.
        if (players.empty()) {
            if (inGame && state != "end") return "no seats in state " + state;
            return std::nullopt;
        }
        if (players.size() < 2 || players.size() > 8) return "seat count out of range";
        std::set<int32_t> ids;
        for (const auto& p : players) {
            if (!p.is_object() || !isInt(p, "mId") || !isInt(p, "mType") || !isInt(p, "mPassCounter") ||
                !p.contains("mName") || !p["mName"].is_string() || !p.contains("mRank") || !p["mRank"].is_string() ||
                !isStringList(p, "mCards") || !isStringList(p, "mKinshiAgaris") || !p.contains("mIsComplete") ||
                !p["mIsComplete"].is_boolean())
                return "damaged seat record";
            const int32_t id = intOf(p, "mId");
            if (intOf(p, "mPassCounter") < 0 || intOf(p, "mPassCounter") > MAX_COUNT) return "pass count out of range";
            if (!p["mKinshiAgaris"].empty() && !p["mIsComplete"].get<bool>())
                return "a seat still playing has forbidden-finish reasons";
            // insert reports a repeated id through second. The filled set later tells whether an
            // id in another list belongs to a seat.
            if (id < 0 || id > 7 || !ids.insert(id).second) return "bad or repeated seat id";
            if (p["mName"].get_ref<const std::string&>().size() > 256) return "seat name too long";
        }
        // Ids must rise strictly but may have gaps: 0, 2, 5 passes, while 2, 0, 5 fails.
        for (size_t i = 1; i < players.size(); ++i) {
            if (intOf(players[i - 1], "mId") >= intOf(players[i], "mId")) return "seats not in id order";
        }
        const int32_t n = static_cast<int32_t>(players.size());
        // This is a position in mPlayers, not a seat id: with ids 0, 2, 5 the valid values are 0
        // to 2.
        const int32_t current = intOf(pm, "mCurrentIdx");
        if (current < 0 || current >= n) return "current seat out of range";
        const int32_t completeCount = intOf(pm, "mPlayerCompleteCount");
        int32_t completeFlags = 0;
        for (const auto& p : players) completeFlags += p["mIsComplete"].get<bool>() ? 1 : 0;
        // The stored count repeats what the seat flags say, so the two must agree before the
        // game-over test relies on it.
        if (completeCount != completeFlags) return "finished count does not match the seats";

        const json& rank = pm["mNextPlayerRank"];
        if (!isInt(rank, "mNum") || !rank.contains("mRankMode") || !rank["mRankMode"].is_string() ||
            !isIntList(rank, "mPlayersIds"))
            return "damaged finishing order";
        if (intOf(rank, "mNum") != n || rank["mPlayersIds"].size() != players.size())
            return "finishing order does not fit the seats";
        std::set<int32_t> placed;
        for (const auto& e : rank["mPlayersIds"]) {
            const int32_t id = static_cast<int32_t>(e.get<int64_t>());
            // -1 marks a free place and may occur many times; a seat id may occur once.
            if (id == -1) continue;
            if (!ids.count(id) || !placed.insert(id).second) return "finishing order names an unknown seat";
        }
        for (const auto& p : players) {
            // Works in both directions: a finished seat needs a place, and a seat still playing
            // must not have one.
            if (p["mIsComplete"].get<bool>() != (placed.count(intOf(p, "mId")) > 0))
                return "finished seats and places disagree";
        }

        // Every card in exactly one place.
        const int32_t jokerNum = intOf(cm, "mJokerNum");
        if (jokerNum < 0 || jokerNum > 2) return "Joker count out of range";
        // Counts how often each deck place has been seen. Suit cards use suit x 13 + number - 1,
        // and Jokers use 52 and 53.
        std::array<int32_t, 54> where{};
        where.fill(0);
        // Call it once per listed card, as it also counts. It fails for -1 from the parsers, for a
        // Joker beyond jokerNum (53 when there is one Joker) and for a card seen before.
        auto place = [&](int32_t idx) -> bool {
            if (idx < 0 || idx >= 52 + jokerNum) return false;
            return ++where[static_cast<size_t>(idx)] == 1;
        };
        for (const char* k : {"mStockCards", "mUsedCards", "mUsedJokerCards"}) {
            for (const auto& s : cm[k]) {
                const int32_t idx = plainIndex(s);
                if (!place(idx)) return "card " + s.get<std::string>() + " misplaced in " + k;
                if (std::string(k) == "mUsedJokerCards" && idx < 52) return "a suit card among the used Jokers";
            }
        }
        std::vector<int32_t> pendingBehave;
        for (const char* k : {"mTempJokerCards"}) {
            for (const auto& s : cm[k]) {
                int32_t b = -1;
                // Only the Joker takes a place. Its behave card is counted wherever it really
                // lies, and b is kept for the test after the card count.
                if (!place(behaveJokerIndex(s, &b))) return "bad waiting Joker " + s.get<std::string>();
                pendingBehave.push_back(b);
            }
        }
        for (const auto& s : pm["mAskJokerCards"]) {
            int32_t b = -1;
            if (!place(behaveJokerIndex(s, &b))) return "bad pending Joker " + s.get<std::string>();
        }
        if (pm["mAskJokerCards"].size() != pm["mAskJokerPlayerIds"].size()) return "pending Joker lists differ";
        for (const auto& e : pm["mAskJokerPlayerIds"]) {
            if (!ids.count(static_cast<int32_t>(e.get<int64_t>()))) return "pending Joker names an unknown seat";
        }
        for (const auto& p : players) {
            for (const auto& s : p["mCards"]) {
                if (!place(plainIndex(s))) return "card " + s.get<std::string>() + " misplaced in a hand";
            }
            // In wait_discard7 a finished seat may still hold cards, so that state is left out.
            if (p["mIsComplete"].get<bool>() && !p["mCards"].empty() && state != "wait_discard7")
                return "a finished seat still holds cards";
        }
        const auto& bits = cm["mDiscardedCardsBitTbls"];
        for (int32_t s = 0; s < 4; ++s) {
            const int64_t b = bits[static_cast<size_t>(s)].get<int64_t>();
            if (b & ~static_cast<int64_t>(CardManager::VALID_BITS)) return "table bits out of range";
            for (int32_t num = 1; num <= 13; ++num) {
                if ((b >> num) & 1) {
                    // Suit 2, number 7 gives 2 x 13 + 7 - 1 = 32. A card already seen in a hand or
                    // the stock fails here.
                    if (!place(s * 13 + num - 1)) return "a card on the table is also elsewhere";
                }
            }
        }
        for (int32_t s = 0; s < 4; ++s) {
            for (const char* k : {"mTunnelLefts", "mTunnelRights"}) {
                const int64_t t = cm[k][static_cast<size_t>(s)].get<int64_t>();
                if (t < 0 || t > 2) return "tunnel value out of range";
            }
            // Both 1 and 2 count as an open tunnel; the side tests only ask for a value other than
            // 0.
            const bool left = cm["mTunnelLefts"][static_cast<size_t>(s)] != 0;
            const bool right = cm["mTunnelRights"][static_cast<size_t>(s)] != 0;
            if (left && right) return "a suit with both tunnels";
            const int64_t b = bits[static_cast<size_t>(s)].get<int64_t>();
            // Comparing with the whole mask demands every card of it; a partly laid run is
            // refused.
            if (left && (b & CardManager::TUNNEL_LEFT_MASK_BIT) != CardManager::TUNNEL_LEFT_MASK_BIT)
                return "a left tunnel without ace to 7 on the table";
            if (right && (b & CardManager::TUNNEL_RIGHT_MASK_BIT) != CardManager::TUNNEL_RIGHT_MASK_BIT)
                return "a right tunnel without 7 to king on the table";
        }
        if (!cm["mUsedCards"].empty()) return "mUsedCards is never filled";
        if (inGame && state != "end") {
            if (!cm["mStockCards"].empty()) return "cards left in the stock during a game";
            // Must follow all calls of place. Repeats have been refused by then, so a count other
            // than 1 means the card was never seen.
            for (int32_t i = 0; i < 52 + jokerNum; ++i) {
                if (where[static_cast<size_t>(i)] != 1) return "a card is missing";
            }
        }
        // A waiting Joker's behave card must still be in a hand, so its forced play can happen.
        for (int32_t b : pendingBehave) {
            // For b = 34, b / 13 gives suit 2 and b % 13 + 1 gives number 9. During a game the
            // stock is empty and no card is missing, so a suit card that is not on the table is in
            // a hand.
            if (b >= 0 && ((bits[static_cast<size_t>(b / 13)].get<int64_t>() >> (b % 13 + 1)) & 1))
                return "a waiting Joker's card is already on the table";
        }

        // The game is over once at most one seat is unfinished: with 4 seats, when 3 have
        // finished.
        const bool gameOver = n - completeCount <= 1;
        const bool hasTemp = !cm["mTempJokerCards"].empty();
        const bool hasAsk = !pm["mAskJokerCards"].empty();
        // The states not named in this chain have no further condition here.
        if (state == "wait_discard") {
            if (gameOver || hasTemp || hasAsk) return "wait_discard with the game over or a Joker step pending";
            if (players[static_cast<size_t>(current)]["mIsComplete"].get<bool>()) return "current seat has finished";
        } else if (state == "wait_discard_jb") {
            if (gameOver || !hasTemp || hasAsk) return "wait_discard_jb without a waiting Joker";
        } else if (state == "wait_discard_jra") {
            // Waiting Jokers may exist beside the pending question, so hasTemp is not tested,
            // whereas wait_discard_jb refuses a pending question.
            if (gameOver || !hasAsk) return "wait_discard_jra without a pending question";
        } else if (state == "game_complete") {
            if (!gameOver) return "game_complete with the game under way";
        }
        return std::nullopt;
    }
};

}  // namespace

// Nothing returned means the record passed; otherwise the text names the first failed test only.
std::optional<std::string> SavedGameCheck::check(const nlohmann::json& record) {
    Checker c;
    return c.run(record);
}

}  // namespace talvane
