// The persisted rules of play (store "Rule"): passes, tunnels, Jokers, Joker hand-over, start player, suit
// order.
#pragma once

#include <array>

#include "playingcards/setting/DicStore.hpp"

namespace talvane {

class Rule : public DicStore {
  public:
    static constexpr int32_t ON = 1;
    static constexpr int32_t OFF = 0;
    // The keys. Arrays, so that each has one address in every translation unit (DicStore finds its own
    // constants by address).
    static constexpr char PASS_NUM[] = "nPass";
    static constexpr char TUNNEL_TYPE[] = "tType";
    static constexpr char JOKER_NUM[] = "nJoker";
    static constexpr char JOKER_RECEIVE_TYPE[] = "JkReType";
    static constexpr char START[] = "start";
    static constexpr char CARD_SUIT_ORDER_1[] = "csOrder1";
    static constexpr char CARD_SUIT_ORDER_2[] = "csOrder2";
    static constexpr char CARD_SUIT_ORDER_3[] = "csOrder3";
    static constexpr char CARD_SUIT_ORDER_4[] = "csOrder4";
    static constexpr int32_t PASS_NUM_UNLIMITED = -1;
    static constexpr int32_t PASS_NUM_MAX = 4;
    static constexpr int32_t JOKER_NUM_MIN = 0;
    static constexpr int32_t JOKER_NUM_MAX = 2;
    static constexpr int32_t TUNNEL_TYPE_OFF = 0;
    static constexpr int32_t TUNNEL_TYPE_ON = 1;
    static constexpr int32_t TUNNEL_TYPE_ON_NORMAL_OK = 2;
    static constexpr int32_t JOKER_RECIEVE_TYPE_NO = 0;
    static constexpr int32_t JOKER_RECIEVE_TYPE_YES = 1;
    static constexpr int32_t JOKER_RECIEVE_TYPE_ASK = 2;
    static constexpr int32_t START_S7 = 0;
    static constexpr int32_t START_C7 = 1;
    static constexpr int32_t START_H7 = 2;
    static constexpr int32_t START_D7 = 3;
    static constexpr int32_t START_LAST1 = 4;
    static constexpr int32_t START_MINE = 5;

    // The shared instance, loaded on first use.
    static Rule& i();
    // Drops the shared instance (tests, or after the storage location changed).
    static void resetInstance();

    int32_t get(std::string_view key) const;
    bool resetRule();
    // The four suit codes in the order of "csOrder1".."csOrder4". A suit named twice keeps its first place
    // and the suits left out follow in code order, so the order always names each suit once.
    const std::array<int32_t, 4>& getCardSuitOrders();

  private:
    Rule();
    void onChanged(std::string_view key) override;
    std::string missingKeyText() const override;

    std::array<int32_t, 4> mCardSuitOrders{0, 2, 3, 1};
    bool mCardSuitOrdersDirty = true;
};

}  // namespace talvane
