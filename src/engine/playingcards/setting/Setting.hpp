// The persisted user settings (store "Setting"): seats, speed, volume, automatic pass and skip, card order, names.
#pragma once

#include "playingcards/setting/DicStore.hpp"

namespace talvane {

class Setting : public DicStore {
  public:
    static constexpr int32_t ON = 1;
    static constexpr int32_t OFF = 0;
    static constexpr const char* PLAYER_NUM = "playerNum";
    static constexpr const char* GAME_SPEED = "gSpeed";
    static constexpr const char* CPU_LEVEL = "cpuLV";
    static constexpr const char* SOUND_EFFECTS_VOLUME = "seVol";
    static constexpr const char* AUTO_PASS = "auPass";
    static constexpr const char* GAME_SKIP = "skipG";
    static constexpr const char* CARD_SELECT_MODE = "cSmode";
    static constexpr const char* SORT_CARD_TYPE = "sortCardType";
    static constexpr const char* NAME_TYPE = "nameType";
    // Beyond the original keys: a four-colour deck (0 off, 1 on) and the size of the cards in the hand
    // (0 normal, 1 large).
    static constexpr const char* FOUR_COLOR_DECK = "fourColor";
    static constexpr const char* HAND_CARD_SIZE = "handSize";
    static constexpr int32_t PLAYER_NUM_MIN = 2;
    static constexpr int32_t PLAYER_NUM_MAX = 8;
    static constexpr int32_t GAME_SPEED_MIN = 90;
    static constexpr int32_t GAME_SPEED_MAX = 300;
    static constexpr int32_t SOUND_EFFECTS_VOLUME_MIN = 0;
    static constexpr int32_t SOUND_EFFECTS_VOLUME_MAX = 100;
    static constexpr int32_t CARD_SELECT_MODE_QUICK = 0;
    static constexpr int32_t CARD_SELECT_MODE_NORMAL = 1;
    static constexpr int32_t SORT_CARD_TYPE_MARK = 0;
    static constexpr int32_t SORT_CARD_TYPE_NUMBER = 1;

    static Setting& i();
    static void resetInstance();

    // A stored map without "sortCardType" reads 1 (by rank): records from before the key existed sorted so.
    int32_t get(std::string_view key) const;
    bool resetSetting();

  private:
    Setting();
    std::string missingKeyText() const override;
};

}  // namespace talvane
