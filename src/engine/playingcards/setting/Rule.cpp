// Rule keys, defaults and ranges (the rules' constants and the suit codes).
#include "playingcards/setting/Rule.hpp"

#include <memory>

#include "common/gettext/GetText.hpp"
#include "playingcards/Card.hpp"

namespace talvane {

namespace {
// The suit codes "csOrder1".."csOrder4" hold.
constexpr int32_t SUIT_MIN = Card::CARD_SUIT_SPADE;
constexpr int32_t SUIT_MAX = Card::CARD_SUIT_DIAMOND;

// Holds the one shared rule store and derives the suit order from it. i() creates and loads the
// store on first use and afterwards only takes in a newer record. Changes come back through
// onChanged(), which marks the suit order stale, and getCardSuitOrders() rebuilds it when it is
// next asked for.
std::unique_ptr<Rule>& instance() {
    static std::unique_ptr<Rule> r;
    return r;
}
}  // namespace

Rule& Rule::i() {
    auto& r = instance();
    if (!r) {
        r.reset(new Rule());
        r->load();
    } else {
        r->syncWithStore();
    }
    return *r;
}

void Rule::resetInstance() {
    instance().reset();
}

Rule::Rule()
    : DicStore("Rule",
               {
                   {PASS_NUM, 3, PASS_NUM_UNLIMITED, PASS_NUM_MAX},
                   {TUNNEL_TYPE, TUNNEL_TYPE_OFF, TUNNEL_TYPE_OFF, TUNNEL_TYPE_ON_NORMAL_OK},
                   {JOKER_NUM, 1, JOKER_NUM_MIN, JOKER_NUM_MAX},
                   {JOKER_RECEIVE_TYPE, JOKER_RECIEVE_TYPE_NO, JOKER_RECIEVE_TYPE_NO, JOKER_RECIEVE_TYPE_ASK},
                   {START, START_D7, START_S7, START_MINE},
                   {CARD_SUIT_ORDER_1, Card::CARD_SUIT_SPADE, SUIT_MIN, SUIT_MAX},
                   {CARD_SUIT_ORDER_2, Card::CARD_SUIT_HEART, SUIT_MIN, SUIT_MAX},
                   {CARD_SUIT_ORDER_3, Card::CARD_SUIT_DIAMOND, SUIT_MIN, SUIT_MAX},
                   {CARD_SUIT_ORDER_4, Card::CARD_SUIT_CLUB, SUIT_MIN, SUIT_MAX},
               },
               true) {}

int32_t Rule::get(std::string_view key) const {
    return static_cast<int32_t>(getValue(key));
}

bool Rule::resetRule() {
    resetToDefaults();
    return true;
}

void Rule::onChanged(std::string_view key) {
    if (key.empty() || key.substr(0, 7) == "csOrder") mCardSuitOrdersDirty = true;
}

std::string Rule::missingKeyText() const {
    return _("読み込みミス。ルールがありません:");
}

const std::array<int32_t, 4>& Rule::getCardSuitOrders() {
    if (mCardSuitOrdersDirty) {
        const char* keys[4] = {CARD_SUIT_ORDER_1, CARD_SUIT_ORDER_2, CARD_SUIT_ORDER_3, CARD_SUIT_ORDER_4};
        bool used[4] = {false, false, false, false};
        size_t n = 0;
        for (const char* k : keys) {
            int32_t s = get(k);
            // A repeated suit is passed over here and the gap filled below: 2, 2, 3, 1 gives 2, 3,
            // 1, and the second loop adds the missing 0.
            if (s >= 0 && s < 4 && !used[s]) {
                used[s] = true;
                mCardSuitOrders[n++] = s;
            }
        }
        for (int32_t s = 0; s < 4; ++s) {
            if (!used[s]) mCardSuitOrders[n++] = s;
        }
        mCardSuitOrdersDirty = false;
    }
    return mCardSuitOrders;
}

}  // namespace talvane
