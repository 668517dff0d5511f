// Independent consistency checks of a running engine: where every card is, what each state requires, the
// playable lists rebuilt from the hand and table by a model of the play rules, and a finished game's places.
// Every check answers the empty text when all is well, else a readable description of the first fault.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "playingcards/Card.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"

namespace talvane::test {

// Inspects a running engine from outside and reports faults as text. The static checks keep no
// state between calls and read the engine through its card and player managers. cards should run
// before shape: it proves that waiting and asked Jokers carry a suit 0..3 and number 1..13, which
// shape uses unchecked as an array index and a shift. lists and finished then build an expected
// result of their own and compare the engine's answer with it. ScoreModel works apart from these,
// adding up ranks game by game until compare holds its totals against the score store.
class GameAudit {
  public:
    // Number n is bit n, so bit 0 stays clear in all suit masks here: 2^14 - 2 = 16382.
    static constexpr int32_t FULL_SUIT = 0x3FFE;  // bits 1..13

    // States in which the deck has been dealt and every card must have exactly one place.
    static bool isDealtState(const std::string& s) {
        // wait_discard7 already counts as dealt, although shape excuses it from the rule that a
        // complete run has a tunnel.
        return s == "wait_discard7" || s == "start" || s == "wait_discard" || s == "wait_discard_jb" ||
               s == "wait_discard_jra" || s == "game_complete";
    }

    // Every suit card in exactly one hand or on the table; every Joker of the deal in exactly one hand or
    // Joker list; no list holds a copy instead of the deck's own object; Jokers carry behave cards only
    // while they wait for their forced play or for the hand-over question.
    static std::string cards(const TalvaneGameEngine& e) {
        CardManager& cm = *e.getCardManager();
        const PlayerManager& pm = *e.getPlayerManager();
        std::array<int32_t, 54> count{};
        std::array<std::string, 54> where{};
        // The lambda below can't return from cards, so it leaves its first fault here. The text is
        // looked at only after the hands, table and lists are walked, so a fault returned directly
        // on the way is reported instead.
        std::string err;
        // Books one card at one place. Faulty cards are not counted, which would also make the
        // deck's own card come up short in the final count; that is why err is returned before the
        // counts are judged.
        auto put = [&](const Card* c, const std::string& place) {
            const int32_t idx = c->deckIndex();
            // The index must be known to be non-negative before it is used on the deck and the
            // count arrays.
            if (idx < 0)
                return err.empty() ? void(err = "non-deck card " + c->print() + " in " + place) : void();
            // Compares addresses, not suit and number: an equal-looking copy fails.
            if (c != cm.getAllCards()[static_cast<size_t>(idx)]) {
                if (err.empty()) err = "a copy of " + c->print() + " instead of the deck's card in " + place;
                return;
            }
            // The place name is added even on a second visit, so a card found twice is reported
            // with both places, such as "hand1 table ".
            ++count[static_cast<size_t>(idx)];
            where[static_cast<size_t>(idx)] += place + " ";
        };
        for (const auto& p : pm.getPlayers()) {
            for (const Card* c : p->getCards()) {
                put(c, "hand" + std::to_string(p->getId()));
                // Behave number 0 means the Joker stands for nothing. It must be 0 again by the
                // time a Joker is in a hand.
                if (c->isJoker() && c->getJokerBehaveNumber() != 0)
                    return "Joker in a hand still carries a behave card: " + c->print();
            }
        }
        const auto& bits = cm.getDiscardedCardsBitTbls();
        for (int32_t s = 0; s < 4; ++s) {
            // Must come before the bits are read one by one, as that loop visits only 1..13 and
            // would miss a stray bit.
            if (bits[static_cast<size_t>(s)] & ~FULL_SUIT)
                return "table bits outside 1..13 in suit " + std::to_string(s);
            for (int32_t n = 1; n <= 13; ++n) {
                // The deck is ordered by suit, then number: suit 0 number 1 is index 0, suit 3
                // number 13 is 39 + 12 = 51. Jokers follow at 52 and 53.
                if (bits[static_cast<size_t>(s)] & (1 << n))
                    put(cm.getAllCards()[static_cast<size_t>(s * 13 + n - 1)], "table");
            }
        }
        // Checks one Joker list and books its cards. withBehave says whether the Jokers in it must
        // stand for a card (waiting, asked) or must have been cleared (used).
        auto jokers = [&](const CardList& list, const std::string& name, bool withBehave) -> std::string {
            for (const Card* c : list) {
                if (!c->isJoker()) return "suit card " + c->print() + " in " + name;
                const bool has = c->getJokerBehaveNumber() != 0;
                if (has != withBehave)
                    return "Joker " + c->print() + " in " + name + " with a wrong behave card";
                // Looked at only when a behave card is set; a cleared Joker's suit is not
                // examined.
                if (has && (c->getJokerBehaveSuit() < 0 || c->getJokerBehaveSuit() > 3 ||
                            c->getJokerBehaveNumber() < 1 || c->getJokerBehaveNumber() > 13))
                    return "Joker " + c->print() + " stands for no card";
                put(c, name);
            }
            return "";
        };
        // The braces run all three checks before the loop starts, so each list is walked even when
        // an earlier one has failed. The first non-empty text in this order is returned.
        for (auto r :
             {jokers(cm.getTempJokerCards(), "waiting", true), jokers(cm.getUsedJokerCards(), "used", false),
              jokers(pm.getAskJokerCards(), "asked", true)}) {
            if (!r.empty()) return r;
        }
        // The stock must be empty, yet its cards are booked first so that a foreign card or a copy
        // in it is named rather than hidden behind the general message.
        for (const Card* c : cm.getStockCards())
            put(c, "stock");
        if (!err.empty()) return err;
        if (!cm.getStockCards().empty()) return "stock not empty after the deal";
        for (size_t i = 0; i < 54; ++i) {
            // Expects one place for each suit card and each Joker in play, and none for a Joker
            // left out: with one Joker, index 52 must count 1 and index 53 must count 0.
            const int32_t want = i < 52 || static_cast<int32_t>(i) < 52 + cm.getJokerNum() ? 1 : 0;
            if (count[i] != want)
                return cm.getAllCards()[i]->print() + " is in " + std::to_string(count[i]) +
                       " places: " + where[i];
        }
        return "";
    }

    // What each state requires of seats, finishing order, Joker lists, pass counts and tunnels. The pass
    // limit and the tunnel rule are those in force since the deal; nPass -1 and tType -1 skip the checks that
    // depend on them (for games whose rules change while they run).
    static std::string shape(const TalvaneGameEngine& e, int32_t nPass, int32_t tType) {
        const CardManager& cm = *e.getCardManager();
        const PlayerManager& pm = *e.getPlayerManager();
        const std::string& state = e.getState();
        const auto& bits = cm.getDiscardedCardsBitTbls();
        int32_t complete = 0;
        std::set<const Player*> placed;
        for (const Player* p : pm.getPlayerRank().getPlayers()) {
            // Places not yet taken are null and are skipped; insert reports false when the same
            // seat turns up again.
            if (p && !placed.insert(p).second) return "seat " + std::to_string(p->getId()) + " placed twice";
        }
        // The order has one slot per seat from the start, filled or not, so its size must match
        // even in mid-game.
        if (pm.getPlayerRank().getNum() != pm.getPlayersNum())
            return "finishing order size differs from seats";
        for (const auto& p : pm.getPlayers()) {
            const std::string id = std::to_string(p->getId());
            if (p->isComplete()) {
                ++complete;
                if (!p->getCards().empty()) return "finished seat " + id + " holds cards";
                if (p->getKinshiAgaris().size() > 1) return "seat " + id + " finished out twice";
            } else {
                if (!p->getKinshiAgaris().empty()) return "unfinished seat " + id + " has a forbidden finish";
                // Reaching the limit is allowed: with nPass 3, a count of 3 passes and 4 is a
                // fault unless the seat has finished.
                if (nPass != Rule::PASS_NUM_UNLIMITED && p->getPassCounter() > nPass)
                    return "seat " + id + " passed more than allowed and is still in";
                // all_of is true for an empty hand, so this also catches a seat that has run out
                // of cards without being marked finished. It is enforced only in wait_discard.
                const bool onlyJokers = std::all_of(p->getCards().begin(), p->getCards().end(),
                                                    [](const Card* c) { return c->isJoker(); });
                if (state == "wait_discard" && onlyJokers)
                    return "unfinished seat " + id + " has no suit card";
            }
            // Holds both ways: a finished seat must have a place, and a seat with a place must be
            // finished.
            if (p->isComplete() != (placed.count(p.get()) > 0))
                return "seat " + id + " finished and placed disagree";
        }
        if (complete != pm.getPlayerCompleteCount()) return "finished count differs from finished seats";
        // The game ends when at most one seat is still playing: with 4 seats, at 3 finished.
        const bool over = pm.getPlayersNum() - complete <= 1;
        const auto& temp = cm.getTempJokerCards();
        const auto& ask = pm.getAskJokerCards();
        if (ask.size() != pm.getAskJokerPlayerIds().size()) return "pending question lists differ in length";
        // The Joker lists must fit the state: none pending in wait_discard, only a waiting one in
        // wait_discard_jb, at least a question in wait_discard_jra, where waiting Jokers may exist
        // too. The other states put no demand on the lists here.
        if (state == "wait_discard") {
            if (over || !temp.empty() || !ask.empty())
                return "wait_discard with the game over or a Joker pending";
            const Player* cur = pm.getCurrentPlayer();
            if (!cur || cur->isComplete()) return "the current seat has finished";
        } else if (state == "wait_discard_jb") {
            if (over || temp.empty() || !ask.empty())
                return "wait_discard_jb without exactly a waiting Joker";
        } else if (state == "wait_discard_jra") {
            if (over || ask.empty()) return "wait_discard_jra without a question";
        } else if (state == "game_complete") {
            if (!over) return "game_complete with two seats still playing";
        }
        // A finished game is excused: finished wants all four suits complete, so any Joker still
        // waiting then would stand for a card on the table.
        if (state != "game_complete") {
            for (const Card* j : temp) {
                const int32_t b = 1 << j->getJokerBehaveNumber();
                if (bits[static_cast<size_t>(j->getJokerBehaveSuit())] & b)
                    return "waiting Joker " + j->print() + " stands for a card already on the table";
            }
        }
        // The opposite of a waiting Joker: the question comes after the play, so the card it stood
        // for must already lie on the table.
        for (const Card* j : ask) {
            if (!(bits[static_cast<size_t>(j->getJokerBehaveSuit())] & (1 << j->getJokerBehaveNumber())))
                return "asked Joker " + j->print() + " stands for a card not on the table";
        }
        for (size_t s = 0; s < 4; ++s) {
            const int32_t l = cm.getTunnelLefts()[s], r = cm.getTunnelRights()[s];
            // Each side holds 0..2, and a suit can have a tunnel on one side only.
            if (l < 0 || l > 2 || r < 0 || r > 2 || (l && r))
                return "bad tunnel values in suit " + std::to_string(s);
            // 254 is bits 1..7 and 16256 is bits 7..13 (16384 - 128); the 7 belongs to both runs.
            const bool lowRun = (bits[s] & 254) == 254, highRun = (bits[s] & 16256) == 16256;
            if ((l && !lowRun) || (r && !highRun))
                return "tunnel without its run in suit " + std::to_string(s);
            if (tType == Rule::TUNNEL_TYPE_OFF && (l || r)) return "tunnel made with tunnels off";
            // With both runs complete, a tunnel on either side is enough. wait_discard7 is left
            // out, so a run may be complete there before its tunnel exists.
            if (tType > Rule::TUNNEL_TYPE_OFF && (lowRun || highRun) && !l && !r && isDealtState(state) &&
                state != "wait_discard7")
                return "complete run without a tunnel in suit " + std::to_string(s);
        }
        return "";
    }

    // The current seat's playable lists, rebuilt by a model of the play rules and compared slot by slot.
    static std::string lists(const TalvaneGameEngine& e, int32_t tType) {
        const CardManager& cm = *e.getCardManager();
        const Player* cur = e.getPlayerManager()->getCurrentPlayer();
        if (!cur) return "no current seat";
        // A copy, so that sorting leaves the player's own hand order alone.
        CardList hand = cur->getCards();
        // The order matters because the lists are compared as sequences: the engine's groups must
        // come by number, then by suit.
        std::sort(hand.begin(), hand.end(), [](const Card* a, const Card* b) {
            return a->getNumber() != b->getNumber() ? a->getNumber() < b->getNumber()
                                                    : a->getSuit() < b->getSuit();
        });
        // One mask per suit of the numbers in this hand, Jokers left out; reaches uses it to
        // refuse gaps the player could fill with a real card.
        std::array<int32_t, 4> held{};
        std::vector<std::string> jokers;
        for (const Card* c : hand) {
            if (!c->isJoker()) held[static_cast<size_t>(c->getSuit())] |= 1 << c->getNumber();
        }
        // The fixed order J01, J02 decides both the order of the groups and which Joker takes the
        // lower number.
        for (const char* j : {"J01", "J02"}) {
            if (CardManager::findCardFromString(j, hand)) jokers.emplace_back(j);
        }
        // Slot k collects the plays that use exactly k Jokers. Slots above the number of Jokers
        // held stay empty, so the engine's must be empty too.
        std::array<std::vector<std::string>, 3> want;
        const auto& bits = cm.getDiscardedCardsBitTbls();
        for (size_t k = 0; k <= jokers.size(); ++k) {
            for (const Card* c : hand) {
                if (c->isJoker()) continue;
                const int32_t s = c->getSuit(), n = c->getNumber();
                const bool tunnel = cm.isTunnel(s);
                std::vector<std::string> groups;
                if (tunnel) {
                    // A tunnel opens the far end: on the right (7..13 complete) the suit continues
                    // from 1 upward, on the left (1..7 complete) from 13 downward.
                    const int32_t base = cm.isTunnelRight(s) ? 1 : 13;
                    if (reaches(n, base, static_cast<int32_t>(k), bits[static_cast<size_t>(s)],
                                held[static_cast<size_t>(s)]))
                        groups = makeGroups(c, static_cast<int32_t>(k), base, jokers);
                    if (!groups.empty()) {
                        // The whole set is expected twice in a row: one Joker of two gives J01,
                        // J02, J01, J02. A card playable through the tunnel is then not tried from
                        // the 7.
                        for (int rep = 0; rep < 2; ++rep)
                            want[k].insert(want[k].end(), groups.begin(), groups.end());
                        continue;
                    }
                    // With this type the tunnel end is the only one open. Otherwise the card may
                    // still join the run from the 7.
                    if (tType == Rule::TUNNEL_TYPE_ON) continue;
                }
                if (reaches(n, 7, static_cast<int32_t>(k), bits[static_cast<size_t>(s)],
                            held[static_cast<size_t>(s)]))
                    groups = makeGroups(c, static_cast<int32_t>(k), 7, jokers);
                want[k].insert(want[k].end(), groups.begin(), groups.end());
            }
        }
        const auto& got = cm.getDiscardableCardsLists();
        for (size_t k = 0; k < 3; ++k) {
            std::vector<std::string> have;
            for (const auto& g : got.slot(k))
                have.push_back(CardManager::printCards(g.toList()));
            if (have != want[k]) {
                return "slot " + std::to_string(k) + " of seat " + std::to_string(cur->getId()) +
                       " with hand [" + CardManager::printCards(cur->getCards()) + "]: have [" + join(have) +
                       "], want [" + join(want[k]) + "]";
            }
        }
        return "";
    }

    // A finished game: every seat placed once, the rank names of the seat count, the whole deck played.
    static std::string finished(const TalvaneGameEngine& e) {
        const PlayerManager& pm = *e.getPlayerManager();
        const CardManager& cm = *e.getCardManager();
        if (e.getState() != "game_complete") return "state " + e.getState() + " at the end of a game";
        const int32_t n = pm.getPlayersNum();
        const auto names = rankNames(n);
        // Multisets, because the middle name repeats: five seats need it once, six seats twice.
        std::multiset<std::string> wantNames(names.begin(), names.end()), gotNames;
        std::set<int32_t> ids;
        for (const auto& p : pm.getPlayers()) {
            auto r = pm.getNextPlayerRank(p.get(), false);
            if (!r) return "seat " + std::to_string(p->getId()) + " has no place";
            gotNames.insert(*r);
            ids.insert(p->getId());
        }
        if (gotNames != wantNames) return "rank names do not fit " + std::to_string(n) + " seats";
        auto order = pm.getNextPlayersRankIds();
        std::set<int32_t> placed(order.begin(), order.end());
        // The set would hide a seat listed twice, so the list's length is compared as well.
        if (placed != ids || order.size() != ids.size()) return "finishing order is not every seat once";
        for (int32_t s = 0; s < 4; ++s) {
            if (cm.getDiscardedCardsBitTbls()[static_cast<size_t>(s)] != FULL_SUIT)
                return "a suit card left off the table";
        }
        // Normal finishers above seats that finished out.
        bool seenOut = false;
        for (const Player* p : pm.getPlayerRank().getPlayers()) {
            if (!p) return "an empty place in a finished game";
            if (!p->getKinshiAgaris().empty())
                seenOut = true;
            else if (seenOut)
                return "a normal finish placed below a forbidden one";
        }
        return "";
    }

    // Needs n of at least 1. Three seats give １位, ふつう, 最下位; five give １位, ２位, ふつう, ドン２, 最下位.
    static std::vector<std::string> rankNames(int32_t n) {
        std::vector<std::string> v(static_cast<size_t>(n), "ふつう");
        v.front() = "１位";
        v.back() = "最下位";
        // With three seats, v[1] and v[n - 2] are the same place, so second and second-to-last
        // exist only from four seats up.
        if (n > 3) {
            v[1] = "２位";
            v[static_cast<size_t>(n - 2)] = "ドン２";
        }
        return v;
    }

    static std::string join(const std::vector<std::string>& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + v[i];
        return out;
    }

  private:
    // Whether card n of a suit joins the run growing from base with k Jokers filling the k places next to it.
    static bool reaches(int32_t n, int32_t base, int32_t k, int32_t table, int32_t held) {
        // The places from the base up to, but not including, n: base 7 and n 10 give 7, 8, 9. For
        // n equal to the base it is empty, so that card joins with no Joker and fails with one or
        // two.
        std::vector<int32_t> walk;
        for (int32_t p = base; p != n; p += base > n ? -1 : 1)
            walk.push_back(p);
        if (static_cast<int32_t>(walk.size()) < k) return false;
        for (size_t i = 0; i < walk.size(); ++i) {
            const int32_t p = walk[i];
            // Decides the gaps: a Joker may not stand for a card the player holds. A held card is
            // not on the table, so the other places would fail anyway.
            if (held & (1 << p)) return false;
            const bool onTable = table & (1 << p);
            // The last k places are the gaps and must be off the table; those before them must be
            // on it. For n 10 and k 1, 7 and 8 must lie there and 9 must not.
            const bool gap = static_cast<int32_t>(walk.size() - i) <= k;
            if (onTable == gap) return false;
        }
        return true;
    }

    // Groups of c with k Jokers, written from the card next to the base outward.
    static std::vector<std::string> makeGroups(const Card* c, int32_t k, int32_t base,
                                               const std::vector<std::string>& jokers) {
        const int32_t n = c->getNumber(), s = c->getSuit();
        const bool up = n > base;  // the run grows upward toward c
        std::vector<int32_t> behave;
        for (int32_t i = 1; i <= k; ++i)
            behave.push_back(up ? n - i : n + i);
        // Ascending in both directions, so J01 takes the lower number: 10 with two Jokers gives
        // J01 the 8 and J02 the 9, while 4 gives J01 the 5 and J02 the 6.
        std::sort(behave.begin(), behave.end());
        std::vector<std::vector<std::string>> choices;
        // One empty choice, not none, so that the card alone still forms a group.
        if (k == 0) choices.push_back({});
        if (k == 1) {
            for (const auto& j : jokers)
                choices.push_back({j});
        }
        // Two Jokers make one group only; swapping them is not expected as a second play.
        if (k == 2 && jokers.size() == 2) choices.push_back(jokers);
        std::vector<std::string> out;
        for (const auto& chosen : choices) {
            std::vector<std::pair<int32_t, std::string>> cards{{n, c->print()}};
            for (size_t i = 0; i < chosen.size(); ++i)
                cards.emplace_back(behave[i], chosen[i] + "(" + Card::getCardString(behave[i], s) + ")");
            // Text follows the run, not the Joker order: upward 8, 9, 10, but downward 6, 5, 4,
            // which puts J02 before J01.
            std::sort(cards.begin(), cards.end(), [up](const auto& a, const auto& b) {
                return up ? a.first < b.first : a.first > b.first;
            });
            std::string g;
            for (size_t i = 0; i < cards.size(); ++i)
                g += (i ? " " : "") + cards[i].second;
            out.push_back(g);
        }
        return out;
    }
};

// The human's score records as they should stand after the games seen so far.
class ScoreModel {
  public:
    // Call once per finished game, in playing order, since the streak depends on it. The steps
    // also build on each other: the game and rank counts must be raised before the rates are
    // worked out, which keeps the divisor at 1 or more.
    void addGame(const std::string& rank) {
        static const std::map<std::string, std::pair<double, const char*>> table = {
            {"１位", {30, Score::FIRST_NUM}},
            {"２位", {20, Score::SECOND_NUM}},
            {"ふつう", {10, Score::NORMAL_NUM}},
            {"ドン２", {5, Score::LAST2_NUM}},
            {"最下位", {0, Score::LAST1_NUM}}};
        // An unknown rank name throws here, before any record is changed.
        const auto& [points, key] = table.at(rank);
        mValues[Score::GAME_COMPLETE_NUM] += 1;
        mValues[key] += 1;
        double bonus = 0;
        if (rank == "１位") {
            mValues[Score::CURRENT_FIRST_RENZOKU_NUM] += 1;
            // The bonus starts with the second first place in a row: three in a row score 30 + 40
            // + 40 = 110.
            if (mValues[Score::CURRENT_FIRST_RENZOKU_NUM] > 1) bonus = 10;
            mValues[Score::MAX_FIRST_RENZOKU_NUM] =
                std::max(mValues[Score::MAX_FIRST_RENZOKU_NUM], mValues[Score::CURRENT_FIRST_RENZOKU_NUM]);
        } else {
            mValues[Score::CURRENT_FIRST_RENZOKU_NUM] = 0;
        }
        // Hundredths of a percent, halves upward, in whole numbers so no rounding of the model hides a fault.
        const auto games = static_cast<int64_t>(mValues[Score::GAME_COMPLETE_NUM]);
        auto rate = [games](double wins) {
            // Adding half the divisor before dividing rounds to nearest: 2 wins in 3 games give
            // 40003 / 6 = 6667, or 66.67 percent, and 1 in 32 gives 20032 / 64 = 313 from 312.5.
            return static_cast<double>((static_cast<int64_t>(wins) * 20000 + games) / (2 * games));
        };
        mValues[Score::WINNING_RATE] = rate(mValues[Score::FIRST_NUM]);
        mValues[Score::WINNING_RATE_CONTAIN_SECOND] =
            rate(mValues[Score::FIRST_NUM] + mValues[Score::SECOND_NUM]);
        mValues[Score::TOTAL_SCORE] += points + bonus;
        // Strictly greater, so a last place, worth 0 points, leaves the total level and sets the
        // flag to 0.
        const bool raised = mValues[Score::TOTAL_SCORE] > mValues[Score::TOTAL_SCORE_BEST];
        if (raised) mValues[Score::TOTAL_SCORE_BEST] = mValues[Score::TOTAL_SCORE];
        mValues[Score::IS_TOTAL_SCORE_UPDATING] = raised ? 1 : 0;
    }

    // Differences from the score store, or the empty text.
    std::string compare(const Score& score) const {
        std::string out;
        for (const char* key :
             {Score::TOTAL_SCORE, Score::TOTAL_SCORE_BEST, Score::IS_TOTAL_SCORE_UPDATING,
              Score::GAME_COMPLETE_NUM, Score::WINNING_RATE, Score::WINNING_RATE_CONTAIN_SECOND,
              Score::MAX_FIRST_RENZOKU_NUM, Score::CURRENT_FIRST_RENZOKU_NUM, Score::FIRST_NUM,
              Score::SECOND_NUM, Score::NORMAL_NUM, Score::LAST2_NUM, Score::LAST1_NUM}) {
            // A record never touched counts as 0, so a fresh model expects a store of zeros. The
            // comparison can be exact because the model holds whole numbers only.
            const double want = mValues.count(key) ? mValues.at(key) : 0;
            if (score.get(key) != want)
                out += std::string(key) + "=" + std::to_string(score.get(key)) + " want " +
                       std::to_string(want) + "; ";
        }
        return out;
    }

  private:
    // Keyed by the Score names; a key first used in addGame starts at 0.
    std::map<std::string, double> mValues;
};

}  // namespace talvane::test
