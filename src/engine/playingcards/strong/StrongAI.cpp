// Strong level: views, decisions and their translation to the engine's groups.
#include "playingcards/strong/StrongAI.hpp"

#include <random>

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

StrongAI::StrongAI(TalvaneGameEngine* engine, uint64_t seed) : mEngine(engine), mSeed(seed) {}

// The random device yields 32 bits a call, so two draws make the 64-bit seed. The first is widened
// to 64 bits before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t StrongAI::platformSeed() {
    std::random_device rd;
    return (uint64_t{rd()} << 32) ^ rd();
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
        // SUIT_BITS keeps bits 1 to 13, one for each card number, so the narrowing to 16 bits
        // loses no card.
        table[s] = static_cast<uint16_t>(cm.getDiscardedCardsBitTbls()[s] & SimPosition::SUIT_BITS);
        tunL[s] = static_cast<int8_t>(cm.getTunnelLefts()[s]);
        tunR[s] = static_cast<int8_t>(cm.getTunnelRights()[s]);
    }
    const int32_t tType = Rule::i().get(Rule::TUNNEL_TYPE);
    // The frontier is worked out from the table as it stands now, so this must run before a later
    // play changes the table.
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
        // With the default budget a quick decision gets 600000 / 8 = 75000 turns and 16 / 2 = 8
        // minimum samples. The minimum never drops below 4 here, and maxSamples stays as it is.
        b.turns /= QUICK_DIVISOR;
        b.minSamples = b.minSamples / 2 > 4 ? b.minSamples / 2 : 4;
    }
    return b;
}

std::optional<CardList> StrongAI::choosePlay(const Player& seat, bool quick) {
    // Two kinds of nothing come back: an empty optional means no group matched, while a null
    // pointer inside it means a pass.
    const std::optional<const CardGroup*> g = chooseGroup(seat, quick);
    if (!g) return std::nullopt;
    return *g ? (*g)->toList() : Card::getPathCards();
}

std::optional<const CardGroup*> StrongAI::chooseGroup(const Player& seat, bool quick) {
    const SeatView v = view(seat);
    const SimMove m = mChooser.choosePlay(v, FastRandom::mix(mSeed, v.hash()), budget(quick), &mStats);
    if (m.isPass()) return nullptr;
    const DiscardableCardsLists& lists = mEngine->getCardManager()->getDiscardableCardsLists();
    // A move with k Jokers is looked up in slot k. Jokers are compared as a bit set, Joker number
    // 1 giving bit 0 and number 2 giving bit 1, so J02 alone is 2. The returned pointer refers
    // into these lists and must not be kept once they are rebuilt.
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

bool StrongAI::chooseTake(const Player& seat, bool quick) {
    const SeatView v = view(seat);
    return mChooser.chooseTake(v, FastRandom::mix(mSeed, v.hash()), budget(quick), &mStats);
}

}  // namespace talvane
