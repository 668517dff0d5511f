// Rule keys, defaults and ranges.
#include "playingcards/setting/Rule.hpp"

#include <memory>

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {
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

// References obtained from i() dangle after this; the next i() builds and loads a new instance.
void Rule::resetInstance() { instance().reset(); }

Rule::Rule()
    : DicStore("Rule",
               {
                   {PASS_NUM, 3, std::make_pair(-1.0, 4.0)},
                   {TUNNEL_TYPE, 0, std::make_pair(0.0, 2.0)},
                   {JOKER_NUM, 1, std::make_pair(0.0, 2.0)},
                   {JOKER_RECEIVE_TYPE, 0, std::make_pair(0.0, 2.0)},
                   {START, 3, std::make_pair(0.0, 5.0)},
                   {CARD_SUIT_ORDER_1, 0, std::make_pair(0.0, 3.0)},
                   {CARD_SUIT_ORDER_2, 2, std::make_pair(0.0, 3.0)},
                   {CARD_SUIT_ORDER_3, 3, std::make_pair(0.0, 3.0)},
                   {CARD_SUIT_ORDER_4, 1, std::make_pair(0.0, 3.0)},
               },
               true) {}

// The cast drops a fraction that a record may hold: 1.5 for "tType" is within 0 to 2 and reads as
// 1.
int32_t Rule::get(std::string_view key) const { return static_cast<int32_t>(getValue(key)); }

bool Rule::resetRule() {
    resetToDefaults();
    return true;
}

void Rule::onChanged(std::string_view key) {
    if (key.empty() || key.substr(0, 7) == "csOrder") mCardSuitOrdersDirty = true;
}

std::string Rule::missingKeyText() const { return _("読み込みミス。ルールがありません:"); }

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
