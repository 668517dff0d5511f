// Card strings: "S01".."D13", "J01", "J02", "J01(S09)" for a Joker with a behave card, "pass".
#include "playingcards/Card.hpp"

#include <charconv>
#include <cstring>

namespace talvane {

namespace {

// Writes the suit letter and the number with at least two digits at out (room for 16 characters); returns the
// end.
inline char* writeCardString(char* out, int32_t num, int32_t suit) {
    // A suit outside 0..4 writes no letter, only the number.
    if (suit >= 0 && suit < 5) *out++ = Card::SUIT_CHARS[static_cast<size_t>(suit)];
    // 7 becomes "07" and 13 becomes "13". Other numbers are written as they are, so -100 gives
    // "-100"; with the letter, the longest 32-bit number takes 12 characters.
    if (num >= 0 && num < 100) {
        *out++ = static_cast<char>('0' + num / 10);
        *out++ = static_cast<char>('0' + num % 10);
        return out;
    }
    return std::to_chars(out, out + 15, num).ptr;
}

void appendCardString(std::string& out, int32_t num, int32_t suit) {
    char text[16];
    out.append(text, static_cast<size_t>(writeCardString(text, num, suit) - text));
}

// Reads two digits from position at: "S09" at 1 gives 9. Text that is too short or has another
// character there gives 0, which is no deck card's number, so a later lookup finds nothing.
int32_t twoDigits(std::string_view s, size_t at) {
    if (s.size() < at + 2) return 0;
    char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

const char* const Card::SUIT_UNI_CHARS[5] = {"♠", "♣", "♥", "♦", "J"};

int32_t Card::getSuitFromChar(char c) {
    // Lower case is accepted too: 's' is folded to 'S' and gives suit 0.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    size_t i = SUIT_CHARS.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int32_t>(i);
}

std::string Card::getCardString(int32_t num, int32_t suit, bool isUniChar) {
    std::string out;
    if (isUniChar) {
        if (suit >= 0 && suit < 5) out = SUIT_UNI_CHARS[suit];
        if (num >= 0 && num < 10) out += '0';
        out += std::to_string(num);
        return out;
    }
    appendCardString(out, num, suit);
    return out;
}

std::vector<std::string> Card::getCardStringArray(const CardList& cards) {
    std::vector<std::string> out(cards.size());
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->printTo(out[i]);
    return out;
}

Card Card::createJokerBehaveCard(int32_t jokerNumber, int32_t behaveNum, int32_t behaveSuit) {
    Card c(jokerNumber, CARD_SUIT_JOKER);
    c.mJokerBehaveNumber = behaveNum;
    c.mJokerBehaveSuit = behaveSuit;
    return c;
}

int32_t Card::getSuitFromCardStr(std::string_view cardStr, bool isJokerBehave) {
    if (cardStr.empty()) return -1;
    int32_t suit = getSuitFromChar(cardStr[0]);
    // In "J01(S09)" the behave card's suit letter is at index 4 and its digits at 5 and 6. Without
    // isJokerBehave the Joker's own suit is returned.
    if (isJokerBehave && cardStr.size() == 8 && suit == CARD_SUIT_JOKER) return getSuitFromChar(cardStr[4]);
    return suit;
}

int32_t Card::getNumberFromCardStr(std::string_view cardStr, bool isJokerBehave) {
    if (isJokerBehave && cardStr.size() == 8 && getSuitFromChar(cardStr[0]) == CARD_SUIT_JOKER)
        return twoDigits(cardStr, 5);
    return twoDigits(cardStr, 1);
}

std::string Card::getJokerBehaveCardStr(std::string_view cardStr) {
    if (cardStr.size() != 8) return std::string();
    // Takes the three characters inside the brackets, so "J01(S09)" gives "S09". Only the length
    // of 8 is checked here, not the brackets or the Joker letter.
    return std::string(cardStr.substr(4, 3));
}

Card* Card::passCard() {
    // One static object, so its address stays the same for the whole run. The number marks it as
    // the pass; its suit of 0 carries no meaning.
    static Card pass(PASS_NUMBER, 0);
    return &pass;
}

const CardList& Card::getPathCards() {
    static const CardList list{passCard()};
    return list;
}

void Card::initCard(int32_t number, int32_t suit) {
    mNumber = number;
    mSuit = suit;
    reset();
}

// Forgets only what a Joker stands for; the card keeps its own number and suit.
void Card::reset() {
    mJokerBehaveNumber = CARD_JOKER_BEHAVE_NUM_INIT;
    mJokerBehaveSuit = CARD_JOKER_BEHAVE_SUIT_INIT;
}

std::string Card::print() const {
    std::string s;
    printTo(s);
    return s;
}

void Card::printTo(std::string& out) const {
    char text[MAX_TEXT];
    // writeTo() puts no terminator after the text, so the length comes from the end it returns.
    out.append(text, static_cast<size_t>(writeTo(text) - text));
}

char* Card::writeTo(char* out) const {
    if (isPassCard()) {
        std::memcpy(out, "pass", 4);
        return out + 4;
    }
    char* end = writeCardString(out, mNumber, mSuit);
    // The number decides whether a Joker stands for a card; a behave suit set alone is not
    // printed. Joker 1 as the nine of spades gives "J01(S09)".
    if (isJoker() && mJokerBehaveNumber != CARD_JOKER_BEHAVE_NUM_INIT) {
        *end++ = '(';
        end = writeCardString(end, mJokerBehaveNumber, mJokerBehaveSuit);
        *end++ = ')';
    }
    return end;
}

int32_t Card::deckIndex() const {
    // The five of hearts is 2 x 13 + 5 - 1 = 30, and Joker 1 is 51 + 1 = 52. The pass card has
    // suit 0 but number -1, so it falls through to -1.
    if (mSuit >= 0 && mSuit < 4 && mNumber >= 1 && mNumber <= 13) return mSuit * 13 + mNumber - 1;
    if (isJoker() && (mNumber == 1 || mNumber == 2)) return 51 + mNumber;
    return -1;
}

}  // namespace talvane
