// UnplayableReason: the next card on each side of a suit, and which sides the tunnel rule leaves open.
#include "playingcards/proc/UnplayableReason.hpp"

#include <array>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

// Explains to the player why a card cannot go on the table now. The checks run from general to
// particular: a playable card gives an empty text, a Joker its own sentence, and a suit card is
// measured against the unbroken run around its suit's 7. When no particular reason fits, a general
// sentence is returned.
std::string UnplayableReason::cardName(int32_t suit, int32_t number) {
    static const std::array<const char*, 4> SUITS{"♠", "♣", "♥", "♦"};
    static const std::array<const char*, 14> RANKS{"",  "A", "2", "3",  "4", "5", "6",
                                                   "7", "8", "9", "10", "J", "Q", "K"};
    if (suit < 0 || suit > 3 || number < 1 || number > 13) return "";
    return std::string(SUITS[static_cast<std::size_t>(suit)]) + RANKS[static_cast<std::size_t>(number)];
}

std::string UnplayableReason::of(const CardManager& cards, const Card& card, int32_t tunnelRule) {
    CardList alone{const_cast<Card*>(&card)};
    if (cards.matchCardsFromDiscardableCardsLists(alone, true)) return "";
    if (card.isJoker()) return _("ジョーカーは、出せるカードと一緒に出します");
    const int32_t suit = card.getSuit(), n = card.getNumber();
    if (suit < 0 || suit > 3 || n < 1 || n > 13) return _("今は出せません");
    const int32_t bits = cards.getDiscardedCardsBitTbls()[static_cast<std::size_t>(suit)];
    // Bit k of the suit's mask stands for number k; the bounds make 0 and 14 count as not on the
    // table, which ends the scans below.
    auto onTable = [bits](int32_t k) { return k >= 1 && k <= 13 && (bits & (1 << k)) != 0; };
    auto needFirst = [suit](int32_t k) {
        return TextFormat::format(_("先に{0}が出ている必要があります"), {cardName(suit, k)});
    };
    // With rule 1 a suit that has a tunnel goes on only from its far end.
    const bool onlyTunnelSide = tunnelRule == Rule::TUNNEL_TYPE_ON && cards.isTunnel(suit);
    if (n > 7) {
        // The run grows from 7 without testing the 7 itself. With 8 and 9 on the table high ends
        // at 9, so a jack is told that the 10 must come first.
        int32_t high = 7;
        while (high < 13 && onTable(high + 1))
            ++high;
        if (onlyTunnelSide && cards.isTunnelLeft(suit)) {
            if (n == high + 1) {
                return TextFormat::format(_("トンネルのため、このスートは{0}の側からしか出せません"), {"K"});
            }
            // Here the run is counted down from the king instead. With K and Q out, top goes 14,
            // 13, 12, and a 10 is told that it needs the jack.
            int32_t top = 14;
            while (top > 1 && onTable(top - 1))
                --top;
            return needFirst(top - 1);
        }
        if (n > high + 1) return needFirst(high + 1);
    } else if (n < 7) {
        int32_t low = 7;
        while (low > 1 && onTable(low - 1))
            --low;
        if (onlyTunnelSide && cards.isTunnelRight(suit)) {
            if (n == low - 1) {
                return TextFormat::format(_("トンネルのため、このスートは{0}の側からしか出せません"), {"A"});
            }
            // The mirror case counts up from the ace: with A and 2 out, bottom ends at 2 and the 3
            // is named.
            int32_t bottom = 0;
            while (bottom < 13 && onTable(bottom + 1))
                ++bottom;
            return needFirst(bottom + 1);
        }
        if (n < low - 1) return needFirst(low - 1);
    }
    return _("今は出せません");
}

}  // namespace talvane
