// A playing card of the deck (52 suit cards, two Jokers) or the shared pass card, and the card-string
// notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvane {

class Card;
// Non-owning list of the deck's card objects (the deck is owned by CardManager).
using CardList = std::vector<Card*>;

class Card {
  public:
    static constexpr int32_t CARD_SUIT_SPADE = 0;
    static constexpr int32_t CARD_SUIT_CLUB = 1;
    static constexpr int32_t CARD_SUIT_HEART = 2;
    static constexpr int32_t CARD_SUIT_DIAMOND = 3;
    static constexpr int32_t CARD_SUIT_JOKER = 4;
    static constexpr int32_t CARD_JOKER_BEHAVE_NUM_INIT = 0;
    static constexpr int32_t CARD_JOKER_BEHAVE_SUIT_INIT = -1;
    static constexpr int32_t CARD_RANK_INIT = -100;
    static constexpr int32_t CARD_NUMBER_INIT = -100;
    static constexpr int32_t PASS_NUMBER = -1;
    static constexpr std::string_view SUIT_CHARS = "SCHDJ";
    // UTF-8 symbols per suit code.
    static const char* const SUIT_UNI_CHARS[5];

    Card() = default;
    Card(int32_t number, int32_t suit) : mNumber(number), mSuit(suit) {}

    static int32_t getSuitFromChar(char c);
    static int32_t getRankFromNumber(int32_t number, bool isJoker = false) {
        const int32_t i = isJoker ? number + 13 : number;
        // Ranks 0..13 are the numbers themselves; both Jokers (14, 15) rank 14.
        if (i < 0 || i > 15) return CARD_RANK_INIT;
        return i > 14 ? 14 : i;
    }
    static Card create(int32_t number, int32_t suit) { return Card(number, suit); }
    // Same suit and number (a Joker copy equals its Joker, whatever it stands for).
    static bool equal(const Card* a, const Card* b) {
        return a && b && a->mSuit == b->mSuit && a->mNumber == b->mNumber;
    }
    static std::string getCardString(int32_t num, int32_t suit, bool isUniChar = false);
    static std::vector<std::string> getCardStringArray(const CardList& cards);
    static Card createJokerBehaveCard(int32_t jokerNumber, int32_t behaveNum, int32_t behaveSuit);
    static int32_t getSuitFromCardStr(std::string_view cardStr, bool isJokerBehave = false);
    static int32_t getNumberFromCardStr(std::string_view cardStr, bool isJokerBehave = false);
    // The behave card's plain string of an 8-character string, or the empty text.
    static std::string getJokerBehaveCardStr(std::string_view cardStr);
    // The one shared pass card, and the shared one-element list that every pass is.
    static Card* passCard();
    static const CardList& getPathCards();

    bool isJoker() const { return mSuit == CARD_SUIT_JOKER; }
    bool isPassCard() const { return mNumber == PASS_NUMBER; }
    int32_t getNumber() const { return mNumber; }
    int32_t getSuit() const { return mSuit; }
    int32_t getRank(bool isRetJokerBehaveNumber = false) const {
        if (isJoker() && isRetJokerBehaveNumber && mJokerBehaveNumber != CARD_JOKER_BEHAVE_NUM_INIT)
            return getRankFromNumber(mJokerBehaveNumber);
        return getRankFromNumber(mNumber, isJoker());
    }
    void initCard(int32_t number, int32_t suit);
    void reset();
    std::string print() const;
    // Appends print() to out.
    void printTo(std::string& out) const;
    // The card string written at out, which has room for MAX_TEXT characters; returns its end.
    static constexpr size_t MAX_TEXT = 40;
    char* writeTo(char* out) const;
    std::string toJSON() const { return print(); }

    int32_t getJokerBehaveNumber() const { return mJokerBehaveNumber; }
    void setJokerBehaveNumber(int32_t n) { mJokerBehaveNumber = n; }
    int32_t getJokerBehaveSuit() const { return mJokerBehaveSuit; }
    void setJokerBehaveSuit(int32_t s) { mJokerBehaveSuit = s; }

    // Deck place of a suit card or Joker: suit x 13 + number - 1 for suit cards, 52/53 for the Jokers; -1
    // otherwise.
    int32_t deckIndex() const;

    int32_t mNumber = CARD_NUMBER_INIT;
    int32_t mSuit = 0;
    int32_t mJokerBehaveNumber = CARD_JOKER_BEHAVE_NUM_INIT;
    int32_t mJokerBehaveSuit = CARD_JOKER_BEHAVE_SUIT_INIT;
};

// True when a list is the pass (its first card is the pass card).
inline bool isPassList(const CardList& cards) {
    return !cards.empty() && cards.front()->isPassCard();
}

}  // namespace talvane
