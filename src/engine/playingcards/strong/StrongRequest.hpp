// One decision of the strong level, copied out of a live engine: the seat's view, the seed and the budget.
// Deciding it (decide) is a pure function of this value and the clock, so a worker thread can think while the
// table goes on drawing; the answer goes back to the engine as an ordinary command (command), which the
// engine checks like any other.
#pragma once

#include <cstdint>
#include <string>

#include "playingcards/json/JsonCmd.hpp"
#include "playingcards/strong/SeatView.hpp"
#include "playingcards/strong/StrongChooser.hpp"

namespace talvane {

struct StrongRequest {
    // Third parameter of "discard": the cards are a precomputed choice for the computer seat, played as
    // given when they are one of its groups (a computer seat otherwise always plays by its chooser).
    static constexpr const char* CHOSEN = "chosen";

    enum class Kind {
        // A play (a group or a pass) of the current seat: a strong computer seat's turn, or the hint.
        PLAY,
        // The answer of a strong computer seat to the pending Joker hand-over question.
        TAKE,
    };
    struct Decision {
        SimMove play{};
        bool take = false;
        StrongChooser::Stats stats{};
    };

    Kind kind = Kind::PLAY;
    int32_t seatId = -1;
    // The human's seat: the decision is advice ("hint"), not a play.
    bool hint = false;
    SeatView view{};
    uint64_t seed = 0;
    StrongChooser::Budget budget{};
    // TAKE: the pending Joker as the question names it ("J01(S09)").
    std::string jokerCard;
    // The search on this request, on `chooser`'s scratch space (one chooser per thread). `clock` bounds it
    // by budget.timeMs; without one only the turns do.
    Decision decide(StrongChooser& chooser, const StrongChooser::Clock& clock = {}) const;
    // The command that applies `d` to the engine the request came from: "discard" [id, cards, "chosen"]
    // for a computer seat, "hint" [cards] for the human, "discard_jra" [id, Joker, "true"|"false"].
    JsonCmd command(const Decision& d) const;
    // A play as the hand holds its cards: "S05", "S05 J01", "pass".
    static std::string playText(const SimMove& m);
};

}  // namespace talvane
