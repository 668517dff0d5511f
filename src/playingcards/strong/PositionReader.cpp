// Engine position to compact model.
#include "playingcards/strong/PositionReader.hpp"

#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/PlayerRank.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/strong/SeatKnowledge.hpp"

namespace talvane {

namespace {

// Turns the state of a running card game into the fixed-size model that the search code works on.
// readPublic fills in what lies open to everyone, and readHand turns one hand into a card mask and
// a Joker mask. full adds the hands of all players, while seatView adds only one seat's hand, plus
// what is known about the others. Seats are named by their index in the player list, so indexOfId
// translates engine ids and gives -1 for an id that is not there.
int32_t indexOfId(const PlayerManager& pm, int32_t id) {
    const auto& players = pm.getPlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i]->getId() == id) return static_cast<int32_t>(i);
    }
    return -1;
}

// Everything public: table, tunnels, counters, finishing order, out-of-play and pending Jokers, rules.
void readPublic(const TalvaneGameEngine& engine, SimPosition& p) {
    const CardManager& cm = *engine.getCardManager();
    const PlayerManager& pm = *engine.getPlayerManager();
    SimPosition::Rules r;
    const Rule& rule = Rule::i();
    // Any negative pass setting is folded to -1.
    r.nPass = static_cast<int8_t>(rule.get(Rule::PASS_NUM) < 0 ? -1 : rule.get(Rule::PASS_NUM));
    r.tType = static_cast<int8_t>(rule.get(Rule::TUNNEL_TYPE));
    r.jkReType = static_cast<int8_t>(rule.get(Rule::JOKER_RECEIVE_TYPE));
    r.jokerNum = static_cast<int8_t>(cm.getJokerNum());
    r.rankModeUpdate = pm.getPlayerRank().getRankMode() == PlayerRank::RANK_MODE_DAIHINMIN_UPDATE;
    const auto& players = pm.getPlayers();
    const int32_t n = static_cast<int32_t>(players.size());
    p.clear(n, r);
    for (int32_t i = 0; i < n; ++i) {
        const Player& seat = *players[static_cast<size_t>(i)];
        p.passes[i] = static_cast<int8_t>(seat.getPassCounter());
        // Bit i stands for seat index i, not for the player id: with seats 0 and 2 complete, done
        // is 1 | 4 = 5.
        if (seat.isComplete()) p.done = static_cast<uint8_t>(p.done | (1u << i));
        if (!seat.getKinshiAgaris().empty()) p.out = static_cast<uint8_t>(p.out | (1u << i));
    }
    p.doneCount = static_cast<int8_t>(pm.getPlayerCompleteCount());
    const auto& order = pm.getPlayerRank().getPlayers();
    // slot runs from finishing place to seat index, with -1 for a place nobody has taken.
    for (size_t i = 0; i < order.size() && i < SimPosition::MAX_SEATS; ++i)
        p.slot[i] = static_cast<int8_t>(order[i] ? indexOfId(pm, order[i]->getId()) : -1);
    for (int32_t s = 0; s < 4; ++s) {
        // The mask is applied before narrowing, so only the model's suit bits reach the 16-bit
        // field.
        p.table[s] = static_cast<uint16_t>(cm.getDiscardedCardsBitTbls()[static_cast<size_t>(s)] & SimPosition::SUIT_BITS);
        p.tunL[s] = static_cast<int8_t>(cm.getTunnelLefts()[static_cast<size_t>(s)]);
        p.tunR[s] = static_cast<int8_t>(cm.getTunnelRights()[static_cast<size_t>(s)]);
    }
    for (const Card* c : cm.getUsedJokerCards()) {
        const int32_t j = PositionReader::jokerIndex(*c);
        if (j >= 0) p.used = static_cast<uint8_t>(p.used | (1u << j));
    }
    p.current = static_cast<int8_t>(pm.getCurrentIdx());
    // The direction is reduced to a sign; zero counts as forward.
    p.dir = static_cast<int8_t>(pm.getTurnType() < 0 ? -1 : 1);
    // Hand-over questions first (their forced play is done), then Jokers waiting for it.
    const CardList& ask = pm.getAskJokerCards();
    // pending is filled to two entries at most, here and in the next loop, and the shared
    // pendingCount makes the second loop continue where this one stops.
    for (size_t i = 0; i < ask.size() && p.pendingCount < 2; ++i) {
        SimPosition::Pending& q = p.pending[p.pendingCount++];
        q.joker = static_cast<int8_t>(PositionReader::jokerIndex(*ask[i]));
        q.s = static_cast<int8_t>(ask[i]->getJokerBehaveSuit());
        q.n = static_cast<int8_t>(ask[i]->getJokerBehaveNumber());
        // The id list is matched to the Jokers by position; if it is shorter, the holder is -1.
        q.holder = static_cast<int8_t>(
            i < pm.getAskJokerPlayerIds().size() ? indexOfId(pm, pm.getAskJokerPlayerIds()[i]) : -1);
    }
    for (const Card* c : cm.getTempJokerCards()) {
        if (p.pendingCount >= 2) break;
        SimPosition::Pending& q = p.pending[p.pendingCount++];
        q.joker = static_cast<int8_t>(PositionReader::jokerIndex(*c));
        q.s = static_cast<int8_t>(c->getJokerBehaveSuit());
        q.n = static_cast<int8_t>(c->getJokerBehaveNumber());
        q.holder = -1;
    }
}

// Overwrites both masks. A Joker whose number gives no index falls through to cardBit, which
// returns 0 for it, so it adds nothing.
void readHand(const Player& seat, uint64_t& hand, uint8_t& jokers) {
    hand = 0;
    jokers = 0;
    for (const Card* c : seat.getCards()) {
        const int32_t j = PositionReader::jokerIndex(*c);
        if (j >= 0)
            jokers = static_cast<uint8_t>(jokers | (1u << j));
        else
            hand |= PositionReader::cardBit(*c);
    }
}

}  // namespace

// Returning 0 for a Joker or an out-of-range card lets callers OR the result in without a check.
uint64_t PositionReader::cardBit(const Card& c) {
    if (c.isJoker() || c.getSuit() < 0 || c.getSuit() > 3 || c.getNumber() < 1 || c.getNumber() > 13) return 0;
    return SimPosition::bit(c.getSuit(), c.getNumber());
}

// Joker numbers 1 and 2 become 0 and 1, which serve both as bit positions in the Joker masks and
// as subscripts of jokerAt.
int32_t PositionReader::jokerIndex(const Card& c) {
    if (!c.isJoker() || c.getNumber() < 1 || c.getNumber() > 2) return -1;
    return c.getNumber() - 1;
}

// The second and second-to-last prizes exist only with more than three players. By place, n = 5
// gives 30, 20, 10, 5, 0; n = 4 gives 30, 20, 5, 0; n = 3 gives 30, 10, 0.
int32_t PositionReader::slotPoints(int32_t slot, int32_t n) {
    if (slot == 0) return 30;
    if (n > 3 && slot == 1) return 20;
    if (slot == n - 1) return 0;
    if (n > 3 && slot == n - 2) return 5;
    return 10;
}

SimPosition PositionReader::full(const TalvaneGameEngine& engine) {
    SimPosition p;
    readPublic(engine, p);
    const auto& players = engine.getPlayerManager()->getPlayers();
    for (size_t i = 0; i < players.size(); ++i) readHand(*players[i], p.hand[i], p.jokers[i]);
    return p;
}

SeatView PositionReader::seatView(const TalvaneGameEngine& engine, const Player& seat,
                                  const SeatKnowledge& knowledge, uint8_t specifiedIds, int32_t firstBonus) {
    SeatView v;
    readPublic(engine, v.pos);
    const PlayerManager& pm = *engine.getPlayerManager();
    const auto& players = pm.getPlayers();
    const int32_t n = v.pos.n;
    // The seat must be one of the engine's players, since this index is used as a subscript right
    // below.
    v.self = static_cast<int8_t>(indexOfId(pm, seat.getId()));
    readHand(seat, v.pos.hand[v.self], v.pos.jokers[v.self]);
    // Collects the Jokers whose place is already settled: out of play, in this seat's own hand, or
    // pending.
    uint8_t placed = v.pos.used | v.pos.jokers[v.self];
    for (int32_t i = 0; i < v.pos.pendingCount; ++i) placed = static_cast<uint8_t>(placed | (1u << v.pos.pending[i].joker));
    for (int32_t i = 0; i < n; ++i) {
        const Player& p = *players[static_cast<size_t>(i)];
        v.counts[i] = static_cast<int8_t>(p.getCards().size());
        v.notHeld[i] = knowledge.notHeld(p.getId());
        // specifiedIds has one bit for each id from 0 to 7, while specifiedMask goes by seat
        // index. A player with id 5 at index 2 turns bit 5 into bit 2.
        if (p.getId() >= 0 && p.getId() < 8 && ((specifiedIds >> p.getId()) & 1u))
            v.specifiedMask = static_cast<uint8_t>(v.specifiedMask | (1u << i));
        // The bonus goes to first place alone: firstBonus 10 makes it 40 and leaves the other
        // places as they are.
        v.points[i] = static_cast<int16_t>(slotPoints(i, n) + (i == 0 ? firstBonus : 0));
    }
    for (int32_t j = 0; j < v.pos.rules.jokerNum && j < 2; ++j) {
        if ((placed >> j) & 1u) continue;
        const int32_t at = indexOfId(pm, knowledge.jokerTakenBy(j));
        // A recorded taker counts only if it is another seat that is still playing. Otherwise the
        // Joker is marked hidden, to be placed among the other hands.
        if (at >= 0 && at != v.self && !v.pos.isDone(at))
            v.jokerAt[j] = static_cast<int8_t>(at);
        else
            v.hiddenJokers = static_cast<uint8_t>(v.hiddenJokers | (1u << j));
    }
    return v;
}

}  // namespace talvane
