// The finishing order of the game under way: one slot per seat, slot 0 is first place.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace talvane {

class Player;
class PlayerManager;

class PlayerRank {
  public:
    static constexpr const char* RANK_MODE_DAIHINMIN_NO_UPDATE = "rankMode ndu";
    static constexpr const char* RANK_MODE_DAIHINMIN_UPDATE = "rankMode du";

    void setNum(int32_t n);
    int32_t getNum() const { return mNum; }
    void reset();
    bool isRankComplete() const;
    // Takes the first free slot from the top; answers the slot's rank name.
    std::string pushRank(Player* player);
    // Places a seat that finished out: last free slot ("ndu"), or the last slot pushing the others up ("du").
    void setRankDaihinmin(Player* player);
    // The seat's rank name (or, with isNumber, its place text); nothing when it holds no slot.
    std::optional<std::string> getRank(const Player* player, bool isNumber = false) const;
    std::vector<int32_t> getRankIds() const;
    std::string showRanks() const;
    const std::string& getRankMode() const { return mRankMode; }
    const std::vector<Player*>& getPlayers() const { return mPlayers; }

    static std::string getRankFromIdx(int32_t i, int32_t n);
    static std::string getPlaceText(int32_t place);

    nlohmann::json save() const;
    // Applies an order record that was already checked; ids are resolved among the manager's seats.
    bool load(const nlohmann::json& obj, PlayerManager* playerManager);

  private:
    int32_t mNum = 0;
    std::string mRankMode = RANK_MODE_DAIHINMIN_NO_UPDATE;
    std::vector<Player*> mPlayers;
};

}  // namespace talvane
