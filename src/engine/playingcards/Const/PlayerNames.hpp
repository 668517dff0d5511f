// The three name tables of the seats; a seat's name is the entry at its id.
#pragma once

#include <array>
#include <string>

namespace talvane {

class PlayerNames {
  public:
    static constexpr int32_t TYPE_SENGOKU = 0;
    static constexpr int32_t TYPE_NORMAL = 1;
    static constexpr int32_t TYPE_CPU = 2;
    static constexpr size_t NAME_NUM = 10;

    static PlayerNames& i();

    // Chooses the table by the "nameType" setting: 0 warlords, 2 CPU numbers, anything else the normal table.
    void setType(int32_t type);
    int32_t getType() const { return mType; }
    // The entry at id in the current table; the empty text outside 0..9.
    const std::string& getName(int32_t id) const;

  private:
    PlayerNames();
    int32_t mType = TYPE_NORMAL;
    std::array<std::array<std::string, NAME_NUM>, 3> mTables;
};

}  // namespace talvane
