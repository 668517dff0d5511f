// The deck and the table: 54 card objects, the stock, per-suit bit tables of played cards, tunnels,
// the two Joker lists and the current seat's playable-card lists.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playingcards/Card.hpp"
#include "playingcards/proc/DiscardProc.hpp"
#include "playingcards/proc/DiscardableCardsLists.hpp"

namespace talvane {

class TalvaneGameEngine;
class PlayerManager;

class CardManager {
  public:
    static constexpr int32_t CARD_NUM = 52;
    static constexpr int32_t JOKER_NUM = 2;
    static constexpr int32_t TUNNEL_LEFT_MASK_BIT = 254;
    static constexpr int32_t TUNNEL_RIGHT_MASK_BIT = 16256;
    // Bits 1..13: the only bits a suit's table may hold.
    static constexpr int32_t VALID_BITS = 0x3FFE;

    explicit CardManager(TalvaneGameEngine* gameEngine);
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    void reset();
    void initStockCards(int32_t jokerNum);
    static void shuffle(CardList& cards);
    void dealToPlayerAll();
    static void sortCards(CardList& cards, bool isAsc = true, bool isMark = false);
    static void sortCards(Card** cards, size_t n, bool isAsc = true, bool isMark = false);
    // Moves cards from a hand to the table; the list's entries become the hand's own objects.
    // False, with nothing changed, for an empty list, a pass, a card not in the hand or a card named twice.
    bool doDiscard(CardList& discardCards, CardList& playerCards);

    static Card* findCard(int32_t number, int32_t suit, const CardList& cards);
    static Card* findCardFromString(std::string_view str, const CardList& cards);
    std::optional<CardList> findCardsFromStringArray(const std::vector<std::string>& cardsArray,
                                                     bool isContain = false) const;
    static std::optional<CardList> findCardsFromStringArray(const std::vector<std::string>& cardsArray,
                                                            const CardList& cards, bool isContain = false);
    static std::optional<CardList> findCardsFromString(std::string_view str, const CardList& cards);
    std::optional<CardList> findCardsFromString(std::string_view str) const;
    bool copyCardsFromStringArray(CardList& cards, const std::vector<std::string>& array, bool append = false);

    // Rebuilds the current seat's playable lists.
    void makeDiscardableCardsLists();
    static bool isContainCards(const CardList& cards1, const CardGroup& cards2, bool isContain);
    std::optional<CardList> matchCardsFromDiscardableCardsLists(const CardList& cards, bool isContain = false) const;
    // The first group of the lists (fewest Jokers first) that holds cards (all of them, or exactly them);
    // nothing for an empty list or a pass. Valid until the lists are rebuilt.
    const CardGroup* findGroup(const CardList& cards, bool isContain = false) const;
    std::optional<CardList> matchCardsFromSelectableCardsLists(const CardList& cards, bool isContain = false) const;

    std::array<int32_t, 4>& getDiscardedCardsBitTbls() { return mDiscardedCardsBitTbls; }
    const std::array<int32_t, 4>& getDiscardedCardsBitTbls() const { return mDiscardedCardsBitTbls; }
    DiscardableCardsLists& getDiscardableCardsLists() { return mDiscardableCardsLists; }
    const DiscardableCardsLists& getDiscardableCardsLists() const { return mDiscardableCardsLists; }
    CardList& getTempJokerCards() { return mTempJokerCards; }
    CardList& getUsedJokerCards() { return mUsedJokerCards; }
    const CardList& getTempJokerCards() const { return mTempJokerCards; }
    const CardList& getUsedJokerCards() const { return mUsedJokerCards; }
    CardList& getStockCards() { return mStockCards; }
    const CardList& getAllCards() const { return mAllCards; }
    const std::array<int32_t, 4>& getTunnelLefts() const { return mTunnelLefts; }
    const std::array<int32_t, 4>& getTunnelRights() const { return mTunnelRights; }
    std::array<int32_t, 4>& getTunnelLefts() { return mTunnelLefts; }
    std::array<int32_t, 4>& getTunnelRights() { return mTunnelRights; }
    bool isTunnelLeft(int32_t suit) const { return mTunnelLefts[static_cast<size_t>(suit)] != 0; }
    bool isTunnelRight(int32_t suit) const { return mTunnelRights[static_cast<size_t>(suit)] != 0; }
    bool isTunnel(int32_t suit) const { return isTunnelLeft(suit) || isTunnelRight(suit); }
    int32_t getJokerNum() const { return mJokerNum; }
    PlayerManager* getPlayerManager() const;
    TalvaneGameEngine* getGameEngine() const { return mGameEngine; }
    // The deck's card at a place of the deck (0..53).
    Card* cardAt(size_t index) { return mAllCards[index]; }

    // Debug texts.
    std::string print() const;
    std::string printTe() const;
    static std::string printCards(const CardList& cards);
    std::string printBitTbls() const;

    nlohmann::json save() const;
    // Applies a table record that was already checked for consistency.
    bool load(const nlohmann::json& obj);

  private:
    void updateTunnels();

    int32_t mJokerNum = 0;
    DiscardProc mDiscardProc;
    TalvaneGameEngine* mGameEngine;
    std::array<Card, CARD_NUM + JOKER_NUM> mDeck;
    CardList mAllCards;
    CardList mStockCards;
    CardList mUsedCards;
    std::array<int32_t, 4> mDiscardedCardsBitTbls{};
    DiscardableCardsLists mDiscardableCardsLists;
    CardList mTempJokerCards;
    CardList mUsedJokerCards;
    std::array<int32_t, 4> mTunnelLefts{};
    std::array<int32_t, 4> mTunnelRights{};
};

}  // namespace talvane
