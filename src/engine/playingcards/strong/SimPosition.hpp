// Compact position of one table for the strong chooser's search: hands as bit sets, the table, tunnels,
// passes, the finishing order and pending Joker steps, with the rules of play applied step by step without
// allocating. A copy is a plain memcpy-sized value (about 150 bytes).
#pragma once

#include <cstdint>

#include "playingcards/strong/SimMove.hpp"

namespace talvane {

class SimPosition {
  public:
    static constexpr int32_t MAX_SEATS = 8;
    // Upper bound of the groups one seat can have listed at once (duplicated tunnel groups included).
    static constexpr int32_t MAX_GROUPS = 96;
    static constexpr int32_t SLOT_NUM = 3;
    static constexpr uint16_t SUIT_BITS = 0x3FFE;

    struct Rules {
        // Passes allowed; -1 for no limit.
        int8_t nPass = 3;
        int8_t tType = 0;
        int8_t jkReType = 0;
        // Jokers dealt in this game (the lists are matched up to this slot).
        int8_t jokerNum = 1;
        // Finishing out pushes earlier outs up ("rankMode du") instead of filling from the bottom.
        bool rankModeUpdate = false;
    };

    // A played Joker on its way: waiting for its behave card's forced play, then for the hand-over answer.
    struct Pending {
        int8_t joker = 0;  // 0 "J01", 1 "J02"
        int8_t s = 0;      // behave card
        int8_t n = 0;
        int8_t holder = -1;  // seat index that made the forced play; -1 before it
    };

    // Bit of suit card (s, n) in a hand: s x 16 + n.
    static constexpr uint64_t bit(int32_t s, int32_t n) { return uint64_t{1} << (s * 16 + n); }
    static constexpr uint64_t ALL_SUIT_CARDS = 0x3FFE3FFE3FFE3FFEull;

    // Seat count 2..8; everything else empty.
    void clear(int32_t seats, const Rules& rules);

    // The seat's legal groups in the order of the engine's playable lists: slot 0 first, then 1, then 2;
    // slotEnd[k] is one past the last group of slot k. Returns the number of groups.
    int32_t legalGroups(int32_t seat, SimMove* out, int32_t slotEnd[SLOT_NUM]) const;
    // Whether the seat has any group without Jokers (the plain chooser then never passes).
    bool hasPlainGroup(int32_t seat) const;
    // Suit cards any seat could play now without Jokers (the frontier), as hand bits.
    uint64_t plainFrontier() const;
    // The frontier of a table given by its suits' bits and tunnels, under the tunnel rule tType.
    static uint64_t plainFrontier(const uint16_t table[4], const int8_t tunL[4], const int8_t tunR[4],
                                  int32_t tType);

    // The current seat plays m (or passes); its Jokers are resolved with the default answers and the turn
    // passes on. m must be one of the seat's legal groups or a pass.
    void playCurrent(const SimMove& m);
    // Only the play itself: cards to the table, completion and placing; Jokers left pending.
    void applyPlay(const SimMove& m);
    // What follows a play or an answer: remaining Joker steps with default answers, then the next turn.
    void finishTurn();
    // The first pending Joker's forced play (its holder puts the behave card down). False when nobody holds
    // it.
    bool forcedPlay();
    // Answer to the first pending hand-over question (after its forced play).
    void answer(bool take);
    // The answer the table gives when nobody decides: taken only under "JkReType" 1.
    bool defaultTake() const { return rules.jkReType == 1; }

    bool isComplete() const { return n - doneCount <= 1; }
    bool isDone(int32_t seat) const { return (done >> seat) & 1u; }
    bool isOut(int32_t seat) const { return (out >> seat) & 1u; }
    int32_t cardCount(int32_t seat) const;
    // Slot index (0 is first place) of a placed seat, or -1.
    int32_t placeOf(int32_t seat) const;
    bool awaitingAnswer() const { return pendingCount > 0 && pending[0].holder >= 0; }

    uint64_t hand[MAX_SEATS];
    uint8_t jokers[MAX_SEATS];
    int8_t passes[MAX_SEATS];
    int8_t slot[MAX_SEATS];
    uint16_t table[4];
    int8_t tunL[4];
    int8_t tunR[4];
    uint8_t done;
    uint8_t out;
    uint8_t used;
    int8_t n;
    int8_t current;
    int8_t dir;
    int8_t doneCount;
    int8_t pendingCount;
    Pending pending[2];
    Rules rules;

  private:
    // The card n = f + k x d playable from base b in direction d with k Jokers, or 0.
    static int32_t candidate(uint16_t table, uint16_t held, int32_t base, int32_t d, int32_t k);
    void toTable(int32_t s, int32_t num);
    void updateTunnels();
    void completion(int32_t seat);
    void gameOver(int32_t seat);
    void place(int32_t seat);
    void nextTurn();
};

}  // namespace talvane
