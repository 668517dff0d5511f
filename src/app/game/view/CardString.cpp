// Card strings read on the table side.
#include "game/view/CardString.hpp"

#include <cstring>

namespace talvane {

std::optional<CardString::Parsed> CardString::parse(std::string_view str) {
    // Only a minimum length is checked, so "J01(S09)" parses as "J01"; callers that need an exact
    // card check the length themselves.
    if (str.size() < 3) return std::nullopt;
    const char* letter = std::strchr(SUIT_LETTERS, str[0]);
    // std::strchr also finds the terminating zero, so a zero character needs its own test.
    if (letter == nullptr || str[0] == '\0') return std::nullopt;
    if (str[1] < '0' || str[1] > '9' || str[2] < '0' || str[2] > '9') return std::nullopt;
    const int suit = static_cast<int>(letter - SUIT_LETTERS);
    const int num = (str[1] - '0') * 10 + (str[2] - '0');
    // Two digits can still name no card, such as "S00", "S14" or "J03"; indexOf holds the limits
    // for each suit.
    if (indexOf(suit, num) < 0) return std::nullopt;
    return Parsed{suit, num};
}

std::string CardString::behaveCardOf(std::string_view str) {
    if (str.empty() || str[0] != 'J') return "";
    const auto open = str.find('(');
    // The search starts at the opening bracket so that an earlier closing one is not taken. For
    // "J01(S09)" the brackets are at 3 and 7, leaving "S09".
    const auto close = str.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return "";
    const std::string_view inner = str.substr(open + 1, close - open - 1);
    const auto parsed = parse(inner);
    // A Joker cannot stand for a Joker, and the length test refuses extra text that parse would
    // ignore.
    if (!parsed || parsed->suit == 4 || inner.size() != 3) return "";
    return std::string(inner);
}

std::string CardString::make(int suit, int num) {
    if (indexOf(suit, num) < 0) return "";
    std::string s(1, SUIT_LETTERS[suit]);
    // Numbers always take two digits, so suit 3 with 13 gives "D13" and suit 0 with 9 gives "S09".
    s += static_cast<char>('0' + num / 10);
    s += static_cast<char>('0' + num % 10);
    return s;
}

int CardString::indexOf(int suit, int num) {
    // Each suit fills 13 places: the 5 of hearts is 2 * 13 + 5 - 1 = 30. The Jokers follow at 52
    // and 53.
    if (suit >= 0 && suit < 4 && num >= 1 && num <= 13) return suit * 13 + num - 1;
    if (suit == 4 && (num == 1 || num == 2)) return 52 + num - 1;
    return -1;
}

}  // namespace talvane
