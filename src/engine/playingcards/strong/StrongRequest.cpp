// Deciding a copied request and turning the answer into a command.
#include "playingcards/strong/StrongRequest.hpp"

#include "playingcards/Card.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"

namespace talvane {

StrongRequest::Decision StrongRequest::decide(StrongChooser& chooser,
                                              const StrongChooser::Clock& clock) const {
    Decision d;
    if (kind == Kind::TAKE)
        d.take = chooser.chooseTake(view, seed, budget, &d.stats, clock);
    else
        d.play = chooser.choosePlay(view, seed, budget, &d.stats, clock);
    return d;
}

std::string StrongRequest::playText(const SimMove& m) {
    if (m.isPass()) return Card::passCard()->print();
    std::string text = Card::getCardString(m.n, m.s);
    for (int32_t j = 0; j < 2; ++j) {
        if ((m.jokers >> j) & 1u) text += ' ' + Card::getCardString(j + 1, Card::CARD_SUIT_JOKER);
    }
    return text;
}

JsonCmd StrongRequest::command(const Decision& d) const {
    JsonCmd c;
    if (kind == Kind::TAKE) {
        c.cmd = TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK;
        c.params = nlohmann::json::array({seatId, jokerCard, d.take ? "true" : "false"});
    } else if (hint) {
        c.cmd = TalvaneCMD::GET_HINT;
        c.params = nlohmann::json::array({playText(d.play)});
    } else {
        c.cmd = TalvaneCMD::RECV_DISCARD;
        c.params = nlohmann::json::array({seatId, playText(d.play), CHOSEN});
    }
    return c;
}

}  // namespace talvane
