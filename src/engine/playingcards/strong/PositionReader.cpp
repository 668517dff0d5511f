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

// Copies the engine's live game into the bit-mask model that the search plays on. readPublic fills
// in everything but the hands, readHand reads those, and full() joins the two. seatView() starts
// from that whole position and leaves it to SeatView::of to strip the other hands. The engine
// names seats by id while the model uses positions in the seat list, so ids pass through this
// lookup, where -1 means no such seat.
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
    // Every negative pass limit becomes -1, which applyPlay reads as no limit.
    r.nPass = static_cast<int8_t>(rule.get(Rule::PASS_NUM) < 0 ? -1 : rule.get(Rule::PASS_NUM));
    r.tType = static_cast<int8_t>(rule.get(Rule::TUNNEL_TYPE));
    r.jkReType = static_cast<int8_t>(rule.get(Rule::JOKER_RECEIVE_TYPE));
    r.jokerNum = static_cast<int8_t>(cm.getJokerNum());
    r.rankModeUpdate = pm.getPlayerRank().getRankMode() == PlayerRank::RANK_MODE_DAIHINMIN_UPDATE;
    const auto& players = pm.getPlayers();
    const int32_t n = static_cast<int32_t>(players.size());
    // clear() wipes the whole struct, so it has to run before any other field is filled.
    p.clear(n, r);
    for (int32_t i = 0; i < n; ++i) {
        const Player& seat = *players[static_cast<size_t>(i)];
        p.passes[i] = static_cast<int8_t>(seat.getPassCounter());
        if (seat.isComplete()) p.done = static_cast<uint8_t>(p.done | (1u << i));
        // A non-empty getKinshiAgaris() is what marks a seat as put out; playout() does not count
        // such seats among those placed ahead.
        if (!seat.getKinshiAgaris().empty()) p.out = static_cast<uint8_t>(p.out | (1u << i));
    }
    p.doneCount = static_cast<int8_t>(pm.getPlayerCompleteCount());
    const auto& order = pm.getPlayerRank().getPlayers();
    // A null entry becomes -1, the mark of a free slot, because 0 is a valid seat index.
    for (size_t i = 0; i < order.size() && i < SimPosition::MAX_SEATS; ++i)
        p.slot[i] = static_cast<int8_t>(order[i] ? indexOfId(pm, order[i]->getId()) : -1);
    for (int32_t s = 0; s < 4; ++s) {
        p.table[s] = static_cast<uint16_t>(cm.getDiscardedCardsBitTbls()[static_cast<size_t>(s)] &
                                           SimPosition::SUIT_BITS);
        p.tunL[s] = static_cast<int8_t>(cm.getTunnelLefts()[static_cast<size_t>(s)]);
        p.tunR[s] = static_cast<int8_t>(cm.getTunnelRights()[static_cast<size_t>(s)]);
    }
    for (const Card* c : cm.getUsedJokerCards()) {
        const int32_t j = PositionReader::jokerIndex(*c);
        if (j >= 0) p.used = static_cast<uint8_t>(p.used | (1u << j));
    }
    p.current = static_cast<int8_t>(pm.getCurrentIdx());
    p.dir = static_cast<int8_t>(pm.getTurnType() < 0 ? -1 : 1);
    // Hand-over questions first (their forced play is done), then Jokers waiting for it.
    const CardList& ask = pm.getAskJokerCards();
    // The model keeps at most two pending Jokers, and finishTurn settles pending[0] first, so the
    // filling order here is the settling order.
    for (size_t i = 0; i < ask.size() && p.pendingCount < 2; ++i) {
        SimPosition::Pending& q = p.pending[p.pendingCount++];
        q.joker = static_cast<int8_t>(PositionReader::jokerIndex(*ask[i]));
        q.s = static_cast<int8_t>(ask[i]->getJokerBehaveSuit());
        q.n = static_cast<int8_t>(ask[i]->getJokerBehaveNumber());
        // A holder of 0 or more sends finishTurn straight to the take-or-leave answer; -1 makes it
        // search the hands for the forced card first.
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

// Overwrites both outputs. A card that is neither a numbered Joker nor a valid suit card adds
// nothing, as cardBit gives 0 for it.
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

uint64_t PositionReader::cardBit(const Card& c) {
    if (c.isJoker() || c.getSuit() < 0 || c.getSuit() > 3 || c.getNumber() < 1 || c.getNumber() > 13)
        return 0;
    return SimPosition::bit(c.getSuit(), c.getNumber());
}

int32_t PositionReader::jokerIndex(const Card& c) {
    if (!c.isJoker() || c.getNumber() < 1 || c.getNumber() > 2) return -1;
    return c.getNumber() - 1;
}

SimPosition PositionReader::full(const TalvaneGameEngine& engine) {
    SimPosition p;
    readPublic(engine, p);
    const auto& players = engine.getPlayerManager()->getPlayers();
    for (size_t i = 0; i < players.size(); ++i)
        readHand(*players[i], p.hand[i], p.jokers[i]);
    return p;
}

SeatView PositionReader::seatView(const TalvaneGameEngine& engine, const Player& seat,
                                  const SeatKnowledge& knowledge, uint8_t plainChooserIds,
                                  int32_t firstBonus) {
    const SimPosition whole = full(engine);
    const auto& players = engine.getPlayerManager()->getPlayers();
    uint64_t notHeld[SimPosition::MAX_SEATS] = {};
    uint8_t plainChooser = 0;
    int32_t self = 0;
    for (size_t i = 0; i < players.size() && i < SimPosition::MAX_SEATS; ++i) {
        const int32_t id = players[i]->getId();
        if (id == seat.getId()) self = static_cast<int32_t>(i);
        notHeld[i] = knowledge.notHeld(id);
        if (id >= 0 && id < 8 && ((plainChooserIds >> id) & 1u))
            plainChooser = static_cast<uint8_t>(plainChooser | (1u << i));
    }
    int8_t takenBy[2];
    for (int32_t j = 0; j < 2; ++j)
        takenBy[j] = static_cast<int8_t>(indexOfId(*engine.getPlayerManager(), knowledge.jokerTakenBy(j)));
    return SeatView::of(whole, self, notHeld, takenBy, plainChooser, firstBonus);
}

}  // namespace talvane
