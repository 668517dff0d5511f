// Setting keys, defaults and ranges.
#include "playingcards/setting/Setting.hpp"

#include <cstdint>
#include <memory>

#include "common/gettext/GetText.hpp"

namespace talvane {

namespace {
// Provides the shared settings store with its defaults and ranges, loaded by the first i() and
// checked for a newer record by later ones. Reading, writing and range checks come from DicStore;
// only the card sorting key gets special treatment on reading.
std::unique_ptr<Setting>& instance() {
    static std::unique_ptr<Setting> s;
    return s;
}
}  // namespace

Setting& Setting::i() {
    auto& s = instance();
    if (!s) {
        s.reset(new Setting());
        s->load();
    } else {
        s->syncWithStore();
    }
    return *s;
}

void Setting::resetInstance() { instance().reset(); }

Setting::Setting()
    : DicStore("Setting",
               {
                   {PLAYER_NUM, 4, std::make_pair(2.0, 8.0)},
                   {GAME_SPEED, 100, std::make_pair(90.0, 300.0)},
                   {CPU_LEVEL, 1, std::make_pair(1.0, 2.0)},
                   {SOUND_EFFECTS_VOLUME, 100, std::make_pair(0.0, 100.0)},
                   {AUTO_PASS, 0, std::make_pair(0.0, 1.0)},
                   {GAME_SKIP, 0, std::make_pair(0.0, 1.0)},
                   {CARD_SELECT_MODE, 0, std::make_pair(0.0, 1.0)},
                   {SORT_CARD_TYPE, 0, std::make_pair(0.0, 1.0)},
                   {NAME_TYPE, 1, std::make_pair(0.0, 2.0)},
                   {FOUR_COLOR_DECK, 0, std::make_pair(0.0, 1.0)},
                   {HAND_CARD_SIZE, 0, std::make_pair(0.0, 1.0)},
               },
               true) {}

int32_t Setting::get(std::string_view key) const {
    // The map itself has to be asked, because getValue() hides a missing key behind the table's
    // default of 0. A new record is filled with that default and reads 0, while a stored map
    // without the key reads 1.
    if (key == SORT_CARD_TYPE && mDic.find(key) == mDic.end()) return SORT_CARD_TYPE_NUMBER;
    return static_cast<int32_t>(getValue(key));
}

bool Setting::resetSetting() {
    resetToDefaults();
    return true;
}

std::string Setting::missingKeyText() const { return _("読み込みミス。項目がありません:"); }

}  // namespace talvane
