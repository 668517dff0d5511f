// RecvDataGetNextPlayerRank: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Passes an optional rank text to JSON and back. The rank key is set whether or not there is a
// rank, so a reader should look at its value, not at its presence. A nullptr from the getters
// means no such record, which differs from a record without a rank.
nlohmann::json RecvDataGetNextPlayerRank::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["rank"] = JsonField::toJson(rank);
    return j;
}

bool RecvDataGetNextPlayerRank::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "rank", rank);
}

std::shared_ptr<RecvDataGetNextPlayerRank> RecvDataGetNextPlayerRank::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetNextPlayerRank>(rec);
}

std::shared_ptr<RecvDataGetNextPlayerRank> RecvDataGetNextPlayerRank::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetNextPlayerRank>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
