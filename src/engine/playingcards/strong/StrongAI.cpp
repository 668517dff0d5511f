// Strong level: views, decisions and their translation to the engine's groups.
#include "playingcards/strong/StrongAI.hpp"

#include <cstdio>
#include <cstdlib>

#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/FastRandom.hpp"
#include "playingcards/strong/PositionReader.hpp"

namespace talvane {

namespace {

// 64-bit numbers are kept as hexadecimal text: every reader of the stored record gets them exactly.
std::string hex(uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
    return text;
}

std::optional<uint64_t> fromHex(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty() || s.size() > 16) return std::nullopt;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 16);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<uint64_t>(v);
}

uint64_t gameSeedOf(uint64_t base, int32_t dealSeed) {
    return FastRandom::mix(base, static_cast<uint64_t>(static_cast<uint32_t>(dealSeed)));
}

}  // namespace

StrongAI::StrongAI(TalvaneGameEngine* engine) : mEngine(engine) {
    mBudget.timeMs = DECISION_MS;
}

void StrongAI::setSeed(uint64_t seed) {
    mFixedSeed = seed;
    mGameSeed = gameSeedOf(seed, mEngine->getSeed());
}

void StrongAI::startGame(int32_t dealSeed) {
    mKnowledge.reset();
    uint64_t base = 0;
    if (mFixedSeed) {
        base = *mFixedSeed;
    } else if (currentLevel() == LEVEL_STRONG) {
        // One draw of the injected source: the 53 bits of a number in [0, 1).
        base = static_cast<uint64_t>(mEngine->nextRandom() * 0x1.0p53);
    }
    mGameSeed = gameSeedOf(base, dealSeed);
}

nlohmann::json StrongAI::save() const {
    nlohmann::json notHeld = nlohmann::json::array();
    for (int32_t id = 0; id < SeatKnowledge::MAX_IDS; ++id)
        notHeld.push_back(hex(mKnowledge.notHeld(id)));
    return {{"mGameSeed", hex(mGameSeed)},
            {"mNotHeld", std::move(notHeld)},
            {"mJokerTakenBy", {mKnowledge.jokerTakenBy(0), mKnowledge.jokerTakenBy(1)}}};
}

void StrongAI::load(const nlohmann::json* record, int32_t dealSeed) {
    mKnowledge.reset();
    mGameSeed = gameSeedOf(mFixedSeed.value_or(0), dealSeed);
    if (!record || !record->is_object()) return;
    SeatKnowledge k;
    const auto seed = record->find("mGameSeed");
    const auto notHeld = record->find("mNotHeld");
    const auto taken = record->find("mJokerTakenBy");
    if (seed == record->end() || notHeld == record->end() || taken == record->end()) return;
    const std::optional<uint64_t> s = fromHex(*seed);
    if (!s || !notHeld->is_array() || notHeld->size() > SeatKnowledge::MAX_IDS || !taken->is_array() ||
        taken->size() != 2)
        return;
    for (size_t id = 0; id < notHeld->size(); ++id) {
        const std::optional<uint64_t> bits = fromHex((*notHeld)[id]);
        if (!bits) return;
        k.noteNotHeld(static_cast<int32_t>(id), *bits & SimPosition::ALL_SUIT_CARDS);
    }
    for (int32_t j = 0; j < 2; ++j) {
        const nlohmann::json& id = (*taken)[static_cast<size_t>(j)];
        if (!id.is_number_integer()) return;
        const int32_t v = id.get<int32_t>();
        if (v >= 0 && v < SeatKnowledge::MAX_IDS) k.noteJokerTaken(v, j);
    }
    mGameSeed = *s;
    mKnowledge = k;
}

int32_t StrongAI::level() {
    const int32_t v = Setting::i().get(Setting::CPU_LEVEL);
    return v == LEVEL_STRONG ? LEVEL_STRONG : LEVEL_PLAIN;
}

bool StrongAI::isStrongSeat(const Player& seat) {
    return seat.getType() == Player::TYPE_CPU && level() == LEVEL_STRONG;
}

void StrongAI::forgetGame() {
    mKnowledge.reset();
}

void StrongAI::notePlainPass(const Player& seat) {
    const CardManager& cm = *mEngine->getCardManager();
    uint16_t table[4];
    int8_t tunL[4];
    int8_t tunR[4];
    for (size_t s = 0; s < 4; ++s) {
        table[s] = static_cast<uint16_t>(cm.getDiscardedCardsBitTbls()[s] & SimPosition::SUIT_BITS);
        tunL[s] = static_cast<int8_t>(cm.getTunnelLefts()[s]);
        tunR[s] = static_cast<int8_t>(cm.getTunnelRights()[s]);
    }
    const int32_t tType = Rule::i().get(Rule::TUNNEL_TYPE);
    mKnowledge.noteNotHeld(seat.getId(), SimPosition::plainFrontier(table, tunL, tunR, tType));
}

void StrongAI::noteHandOver(int32_t seatId, const Card& joker, bool taken) {
    if (taken) mKnowledge.noteJokerTaken(seatId, PositionReader::jokerIndex(joker));
}

SeatView StrongAI::view(const Player& seat) {
    uint8_t plainChooser = 0;
    if (currentLevel() == LEVEL_PLAIN) {
        for (const auto& p : mEngine->getPlayerManager()->getPlayers()) {
            if (p->getType() == Player::TYPE_CPU && p->getId() >= 0 && p->getId() < 8)
                plainChooser = static_cast<uint8_t>(plainChooser | (1u << p->getId()));
        }
    }
    // The human's score adds a bonus for first place twice or more in a row.
    int32_t bonus = 0;
    if (seat.isHuman() && Score::i().get(Score::CURRENT_FIRST_RENZOKU_NUM) >= 1) bonus = 10;
    return PositionReader::seatView(*mEngine, seat, mKnowledge, plainChooser, bonus);
}

StrongChooser::Budget StrongAI::budget(bool quick) const {
    StrongChooser::Budget b = mBudget;
    if (quick) {
        b.turns /= QUICK_DIVISOR;
        b.timeMs /= QUICK_DIVISOR;
        b.minSamples = b.minSamples / 2 > 4 ? b.minSamples / 2 : 4;
    }
    return b;
}

StrongRequest StrongAI::build(const Player& seat, StrongRequest::Kind kind, bool quick) {
    StrongRequest r;
    r.kind = kind;
    r.seatId = seat.getId();
    r.hint = seat.isHuman();
    r.budget = budget(quick);
    const PlayerManager& pm = *mEngine->getPlayerManager();
    if (kind == StrongRequest::Kind::TAKE && !pm.getAskJokerCards().empty())
        r.jokerCard = pm.getAskJokerCards().front()->print();
    r.view = view(seat);
    r.seed = FastRandom::mix(mGameSeed, r.view.hash());
    return r;
}

std::optional<StrongRequest> StrongAI::request(const Player& seat, bool quick) {
    const PlayerManager& pm = *mEngine->getPlayerManager();
    const std::string state = mEngine->getState();
    if (state == TalvaneGameEngine::STATE_WAIT_DISCARD) {
        if (pm.getCurrentPlayer() != &seat || seat.isComplete()) return std::nullopt;
        return build(seat, StrongRequest::Kind::PLAY, quick);
    }
    if (state == TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        if (pm.getAskJokerPlayerIds().empty() || pm.getAskJokerCards().empty() ||
            pm.getAskJokerPlayerIds().front() != seat.getId())
            return std::nullopt;
        return build(seat, StrongRequest::Kind::TAKE, quick);
    }
    return std::nullopt;
}

std::optional<const CardGroup*> StrongAI::groupOf(const SimMove& m) const {
    if (m.isPass()) return nullptr;
    const DiscardableCardsLists& lists = mEngine->getCardManager()->getDiscardableCardsLists();
    if (static_cast<size_t>(m.k) >= DiscardableCardsLists::SLOT_NUM) return std::nullopt;
    for (const CardGroup& g : lists.slot(static_cast<size_t>(m.k))) {
        bool suitCard = false;
        uint8_t jokers = 0;
        for (const Card* c : g) {
            if (c->isJoker())
                jokers = static_cast<uint8_t>(jokers | (1u << (c->getNumber() - 1)));
            else
                suitCard = c->getSuit() == m.s && c->getNumber() == m.n;
        }
        if (suitCard && jokers == m.jokers) return &g;
    }
    return std::nullopt;
}

std::optional<CardList> StrongAI::choosePlay(const Player& seat, bool quick) {
    const std::optional<const CardGroup*> g = chooseGroup(seat, quick);
    if (!g) return std::nullopt;
    return *g ? (*g)->toList() : Card::getPathCards();
}

std::optional<const CardGroup*> StrongAI::chooseGroup(const Player& seat, bool quick) {
    const StrongRequest r = build(seat, StrongRequest::Kind::PLAY, quick);
    const StrongRequest::Decision d = r.decide(mChooser, mEngine->getClock());
    mStats = d.stats;
    return groupOf(d.play);
}

bool StrongAI::chooseTake(const Player& seat, bool quick) {
    const StrongRequest r = build(seat, StrongRequest::Kind::TAKE, quick);
    const StrongRequest::Decision d = r.decide(mChooser, mEngine->getClock());
    mStats = d.stats;
    return d.take;
}

}  // namespace talvane
