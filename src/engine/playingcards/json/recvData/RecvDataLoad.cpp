// RecvDataLoad: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataLoad.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Packs the state of a restored table into one flat JSON object and unpacks it again. Writing and
// reading name the same fifteen keys, so a new field has to be added to both and to the header.
// The JSON getter builds on a fresh record and hands it out when the whole set was read; the
// base-pointer getter just casts.
nlohmann::json RecvDataLoad::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["gameCompleteNum"] = JsonField::toJson(gameCompleteNum);
    j["seed"] = JsonField::toJson(seed);
    j["jokerNum"] = JsonField::toJson(jokerNum);
    j["players"] = JsonField::toJson(players);
    j["turnId"] = JsonField::toJson(turnId);
    // Bit tables go out as the plain integers they are stored as; no unpacking into card strings
    // happens here.
    j["discardedCardsBitTbls"] = JsonField::toJson(discardedCardsBitTbls);
    j["tunnelLefts"] = JsonField::toJson(tunnelLefts);
    j["tunnelRights"] = JsonField::toJson(tunnelRights);
    j["discardedJokerCards"] = JsonField::toJson(discardedJokerCards);
    j["askJokerPlayerIds"] = JsonField::toJson(askJokerPlayerIds);
    j["askJokerCards"] = JsonField::toJson(askJokerCards);
    j["nextPlayerRankIds"] = JsonField::toJson(nextPlayerRankIds);
    j["totalScore"] = JsonField::toJson(totalScore);
    j["isTotalScoreUpdating"] = JsonField::toJson(isTotalScoreUpdating);
    j["currentFirstRenzokuNum"] = JsonField::toJson(currentFirstRenzokuNum);
    return j;
}

// Takes every key as required and stops at the first failure. If "turnId" fails, for example, the
// first four fields have been read, while the bit tables and the rest keep what they held before.
bool RecvDataLoad::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "gameCompleteNum", gameCompleteNum) &&
           JsonField::read(obj, "seed", seed) &&
           JsonField::read(obj, "jokerNum", jokerNum) &&
           JsonField::read(obj, "players", players) &&
           JsonField::read(obj, "turnId", turnId) &&
           JsonField::read(obj, "discardedCardsBitTbls", discardedCardsBitTbls) &&
           JsonField::read(obj, "tunnelLefts", tunnelLefts) &&
           JsonField::read(obj, "tunnelRights", tunnelRights) &&
           JsonField::read(obj, "discardedJokerCards", discardedJokerCards) &&
           JsonField::read(obj, "askJokerPlayerIds", askJokerPlayerIds) &&
           JsonField::read(obj, "askJokerCards", askJokerCards) &&
           JsonField::read(obj, "nextPlayerRankIds", nextPlayerRankIds) &&
           JsonField::read(obj, "totalScore", totalScore) &&
           JsonField::read(obj, "isTotalScoreUpdating", isTotalScoreUpdating) &&
           JsonField::read(obj, "currentFirstRenzokuNum", currentFirstRenzokuNum);
}

// Gives nullptr for a null pointer or another record type; otherwise the result shares ownership,
// so changes through it show in the original.
std::shared_ptr<RecvDataLoad> RecvDataLoad::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataLoad>(rec);
}

// The object check comes first so that an array, a number or null is refused before a record is
// allocated.
std::shared_ptr<RecvDataLoad> RecvDataLoad::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataLoad>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
