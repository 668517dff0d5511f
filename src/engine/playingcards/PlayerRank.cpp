// Finishing order: placing seats, rank names by slot and seat count, place texts.
#include "playingcards/PlayerRank.hpp"

#include <algorithm>

#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"

namespace talvane {

// Keeps the places of one game as an array with a slot per seat, where a null slot is still free.
// setNum sizes and empties the array, so it must run before places are given out, while reset
// empties it and keeps the size. pushRank fills from the top and setRankDaihinmin from the bottom,
// so the two meet in the middle. Rank names are not stored but worked out from slot and seat count
// when asked for.
void PlayerRank::setNum(int32_t n) {
    mNum = std::max(0, n);
    mPlayers.assign(static_cast<size_t>(mNum), nullptr);
}

void PlayerRank::reset() { std::fill(mPlayers.begin(), mPlayers.end(), nullptr); }

bool PlayerRank::isRankComplete() const {
    return std::none_of(mPlayers.begin(), mPlayers.end(), [](const Player* p) { return p == nullptr; });
}

std::string PlayerRank::pushRank(Player* player) {
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        if (!mPlayers[i]) {
            mPlayers[i] = player;
            return getRankFromIdx(static_cast<int32_t>(i), mNum);
        }
    }
    return std::string();
}

void PlayerRank::setRankDaihinmin(Player* player) {
    if (mPlayers.empty()) return;
    // The new seat takes the bottom slot and each seat it meets moves up one, until a free slot
    // absorbs the last. With slots [A, -, -, B], placing C gives [A, -, B, C].
    if (mRankMode == RANK_MODE_DAIHINMIN_UPDATE) {
        Player* moving = player;
        for (size_t i = mPlayers.size(); i-- > 0;) {
            std::swap(mPlayers[i], moving);
            if (!moving) return;
        }
        return;
    }
    for (size_t i = mPlayers.size(); i-- > 0;) {
        if (!mPlayers[i]) {
            mPlayers[i] = player;
            return;
        }
    }
}

// Slot 0 is tested first, so a table of one answers first place, not last. Four seats give first,
// second, last2, last1; three give first, normal, last1.
std::string PlayerRank::getRankFromIdx(int32_t i, int32_t n) {
    if (i == 0) return Player::RANK_FIRST();
    if (n > 3 && i == 1) return Player::RANK_SECOND();
    if (i == n - 1) return Player::RANK_LAST1();
    if (n > 3 && i == n - 2) return Player::RANK_LAST2();
    return Player::RANK_NORMAL();
}

std::string PlayerRank::getPlaceText(int32_t place) {
    switch (place) {
        case 1:
            return _("１位");
        case 2:
            return _("２位");
        case 3:
            return _("３位");
        default:
            return TextFormat::format(_("{0}位"), {std::to_string(place)});
    }
}

std::optional<std::string> PlayerRank::getRank(const Player* player, bool isNumber) const {
    if (!player) return std::nullopt;
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        if (mPlayers[i] == player) {
            const int32_t idx = static_cast<int32_t>(i);
            return isNumber ? getPlaceText(idx + 1) : getRankFromIdx(idx, mNum);
        }
    }
    return std::nullopt;
}

std::vector<int32_t> PlayerRank::getRankIds() const {
    std::vector<int32_t> ids;
    ids.reserve(mPlayers.size());
    for (const Player* p : mPlayers) ids.push_back(p ? p->getId() : -1);
    return ids;
}

std::string PlayerRank::showRanks() const {
    std::string out;
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        if (!mPlayers[i]) continue;
        out += getRankFromIdx(static_cast<int32_t>(i), mNum) + " " + mPlayers[i]->getName() + "\n";
    }
    return out;
}

nlohmann::json PlayerRank::save() const {
    return nlohmann::json{{"mNum", mNum}, {"mRankMode", mRankMode}, {"mPlayersIds", getRankIds()}};
}

bool PlayerRank::load(const nlohmann::json& obj, PlayerManager* playerManager) {
    // setNum must come first, since it sizes the slots that the ids fill. A negative id is how
    // getRankIds writes a free slot.
    setNum(obj.at("mNum").get<int32_t>());
    mRankMode = obj.at("mRankMode").get<std::string>();
    const auto ids = obj.at("mPlayersIds").get<std::vector<int32_t>>();
    for (size_t i = 0; i < ids.size() && i < mPlayers.size(); ++i)
        mPlayers[i] = ids[i] < 0 ? nullptr : playerManager->getPlayerById(ids[i]);
    return true;
}

}  // namespace talvane
