// Setting keys, defaults and ranges (the settings' constants and the name tables').
#include "playingcards/setting/Setting.hpp"

#include <cstdint>
#include <memory>

#include "common/gettext/GetText.hpp"
#include "playingcards/Const/PlayerNames.hpp"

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

void Setting::resetInstance() {
    instance().reset();
}

Setting::Setting()
    : DicStore(
          "Setting",
          {
              {PLAYER_NUM, 4, PLAYER_NUM_MIN, PLAYER_NUM_MAX},
              {GAME_SPEED, 100, GAME_SPEED_MIN, GAME_SPEED_MAX},
              {CPU_LEVEL, CPU_LEVEL_PLAIN, CPU_LEVEL_PLAIN, CPU_LEVEL_STRONG},
              {SOUND_EFFECTS_VOLUME, SOUND_EFFECTS_VOLUME_MAX, SOUND_EFFECTS_VOLUME_MIN,
               SOUND_EFFECTS_VOLUME_MAX},
              {AUTO_PASS, OFF, OFF, ON},
              {GAME_SKIP, OFF, OFF, ON},
              {CARD_SELECT_MODE, CARD_SELECT_MODE_QUICK, CARD_SELECT_MODE_QUICK, CARD_SELECT_MODE_NORMAL},
              {SORT_CARD_TYPE, SORT_CARD_TYPE_MARK, SORT_CARD_TYPE_MARK, SORT_CARD_TYPE_NUMBER},
              {NAME_TYPE, PlayerNames::TYPE_NORMAL, PlayerNames::TYPE_SENGOKU, PlayerNames::TYPE_CPU},
              {FOUR_COLOR_DECK, OFF, OFF, ON},
              {HAND_CARD_SIZE, HAND_CARD_SIZE_NORMAL, HAND_CARD_SIZE_NORMAL, HAND_CARD_SIZE_LARGE},
          },
          true) {}

int32_t Setting::get(std::string_view key) const {
    if (key == SORT_CARD_TYPE && !hasStoredValue(key)) return SORT_CARD_TYPE_NUMBER;
    return static_cast<int32_t>(getValue(key));
}

bool Setting::resetSetting() {
    resetToDefaults();
    return true;
}

std::string Setting::missingKeyText() const {
    return _("読み込みミス。項目がありません:");
}

}  // namespace talvane
