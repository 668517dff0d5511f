// UnplayableReason: the next card on each side of a suit, and which sides the tunnel rule leaves open.
#include "playingcards/proc/UnplayableReason.hpp"

#include <array>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

namespace {
constexpr int32_t ACE = 1;
constexpr int32_t KING = 13;
}  // namespace

UnplayableReason::UnplayableReason(Kind kind, int32_t suit, int32_t number)
    : mKind(kind), mSuit(suit), mNumber(number) {
    if (suit >= 0 && number >= ACE && number <= KING) mCards.push_back(Card::getCardString(number, suit));
}

std::string UnplayableReason::cardName(int32_t suit, int32_t number) {
    static const std::array<const char*, 4> SUITS{"♠", "♣", "♥", "♦"};
    static const std::array<const char*, 14> RANKS{"",  "A", "2", "3",  "4", "5", "6",
                                                   "7", "8", "9", "10", "J", "Q", "K"};
    if (suit < 0 || suit > 3 || number < ACE || number > KING) return "";
    return std::string(SUITS[static_cast<std::size_t>(suit)]) + RANKS[static_cast<std::size_t>(number)];
}

const char* UnplayableReason::kindName(Kind kind) {
    switch (kind) {
        case Kind::PLAYABLE:
            return "playable";
        case Kind::JOKER_NEEDS_SUIT_CARD:
            return "jokerNeedsSuitCard";
        case Kind::NEEDS_CARD_FIRST:
            return "needsCardFirst";
        case Kind::TUNNEL_OTHER_SIDE:
            return "tunnelOtherSide";
        case Kind::NOT_NOW:
            break;
    }
    return "notNow";
}

std::string UnplayableReason::text() const {
    switch (mKind) {
        case Kind::PLAYABLE:
            return "";
        case Kind::JOKER_NEEDS_SUIT_CARD:
            return _("ジョーカーは、出せるカードと一緒に出します");
        case Kind::NEEDS_CARD_FIRST:
            return TextFormat::format(_("先に{0}が出ている必要があります"), {cardName(mSuit, mNumber)});
        case Kind::TUNNEL_OTHER_SIDE:
            return TextFormat::format(_("トンネルのため、このスートは{0}の側からしか出せません"),
                                      {mNumber == KING ? "K" : "A"});
        case Kind::NOT_NOW:
            break;
    }
    return _("今は出せません");
}

UnplayableReason UnplayableReason::of(const CardManager& cards, const Card& card, int32_t tunnelRule) {
    CardList alone{const_cast<Card*>(&card)};
    if (cards.matchCardsFromDiscardableCardsLists(alone, true)) return UnplayableReason(Kind::PLAYABLE);
    if (card.isJoker()) return UnplayableReason(Kind::JOKER_NEEDS_SUIT_CARD);
    const int32_t suit = card.getSuit(), n = card.getNumber();
    if (suit < 0 || suit > 3 || n < ACE || n > KING) return UnplayableReason(Kind::NOT_NOW);
    const int32_t bits = cards.getDiscardedCardsBitTbls()[static_cast<std::size_t>(suit)];
    auto onTable = [bits](int32_t k) { return k >= ACE && k <= KING && (bits & (1 << k)) != 0; };
    auto needFirst = [suit](int32_t k) { return UnplayableReason(Kind::NEEDS_CARD_FIRST, suit, k); };
    // With rule 1 a suit that has a tunnel goes on only from its far end.
    const bool onlyTunnelSide = tunnelRule == Rule::TUNNEL_TYPE_ON && cards.isTunnel(suit);
    if (n > 7) {
        int32_t high = 7;
        while (high < KING && onTable(high + 1))
            ++high;
        if (onlyTunnelSide && cards.isTunnelLeft(suit)) {
            if (n == high + 1) return UnplayableReason(Kind::TUNNEL_OTHER_SIDE, suit, KING);
            int32_t top = KING + 1;
            while (top > ACE && onTable(top - 1))
                --top;
            return needFirst(top - 1);
        }
        if (n > high + 1) return needFirst(high + 1);
    } else if (n < 7) {
        int32_t low = 7;
        while (low > ACE && onTable(low - 1))
            --low;
        if (onlyTunnelSide && cards.isTunnelRight(suit)) {
            if (n == low - 1) return UnplayableReason(Kind::TUNNEL_OTHER_SIDE, suit, ACE);
            int32_t bottom = 0;
            while (bottom < KING && onTable(bottom + 1))
                ++bottom;
            return needFirst(bottom + 1);
        }
        if (n < low - 1) return needFirst(low - 1);
    }
    return UnplayableReason(Kind::NOT_NOW);
}

}  // namespace talvane
