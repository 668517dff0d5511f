// The persisted user settings (store "Setting"): seats, speed, volume, automatic pass and skip, card order,
// names.
#pragma once

#include "playingcards/setting/DicStore.hpp"

namespace talvane {

class Setting : public DicStore {
  public:
    static constexpr int32_t ON = 1;
    static constexpr int32_t OFF = 0;
    // The keys. Arrays, so that each has one address in every translation unit (DicStore finds its own
    // constants by address).
    static constexpr char PLAYER_NUM[] = "playerNum";
    static constexpr char GAME_SPEED[] = "gSpeed";
    static constexpr char CPU_LEVEL[] = "cpuLV";
    static constexpr char SOUND_EFFECTS_VOLUME[] = "seVol";
    static constexpr char AUTO_PASS[] = "auPass";
    static constexpr char GAME_SKIP[] = "skipG";
    static constexpr char CARD_SELECT_MODE[] = "cSmode";
    static constexpr char SORT_CARD_TYPE[] = "sortCardType";
    static constexpr char NAME_TYPE[] = "nameType";
    // A four-colour deck (0 off, 1 on) and the size of the cards in the hand (0 normal, 1 large).
    static constexpr char FOUR_COLOR_DECK[] = "fourColor";
    static constexpr char HAND_CARD_SIZE[] = "handSize";
    static constexpr int32_t PLAYER_NUM_MIN = 2;
    static constexpr int32_t PLAYER_NUM_MAX = 8;
    static constexpr int32_t GAME_SPEED_MIN = 90;
    static constexpr int32_t GAME_SPEED_MAX = 300;
    // "cpuLV": the plain chooser, or the strong search for the computer seats.
    static constexpr int32_t CPU_LEVEL_PLAIN = 1;
    static constexpr int32_t CPU_LEVEL_STRONG = 2;
    static constexpr int32_t SOUND_EFFECTS_VOLUME_MIN = 0;
    static constexpr int32_t SOUND_EFFECTS_VOLUME_MAX = 100;
    static constexpr int32_t CARD_SELECT_MODE_QUICK = 0;
    static constexpr int32_t CARD_SELECT_MODE_NORMAL = 1;
    static constexpr int32_t SORT_CARD_TYPE_MARK = 0;
    static constexpr int32_t SORT_CARD_TYPE_NUMBER = 1;
    static constexpr int32_t HAND_CARD_SIZE_NORMAL = 0;
    static constexpr int32_t HAND_CARD_SIZE_LARGE = 1;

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
