// Reading card strings on the table side: "S01".."D13", "J01", "J02", a Joker with the card it stands for
// ("J01(S09)") and "pass". Only the text is read; the rules stay in the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvane {

class CardString {
  public:
    // Suit index (spades 0, clubs 1, hearts 2, diamonds 3, Joker 4) and number 1..13 (Jokers 1..2).
    struct Parsed {
        int suit = 0;
        int num = 0;
    };
    static constexpr const char* SUIT_LETTERS = "SCHDJ";
    // Reads the first three characters; none when they are not a card.
    static std::optional<Parsed> parse(std::string_view str);
    // The card a Joker string stands for ("J01(S09)" gives "S09"); "" when it names none.
    static std::string behaveCardOf(std::string_view str);
    // "S01".."D13", "J01", "J02"; "" when out of range.
    static std::string make(int suit, int num);
    // Index into the 54-card order S01..S13, C01..C13, H01..H13, D01..D13, J01, J02; -1 when out of range.
    static int indexOf(int suit, int num);
};

}  // namespace talvane
