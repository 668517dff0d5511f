// RecvDataDiscard: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataDiscard.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts the reply of a play to and from JSON, and recovers the typed record from a base pointer
// or a JSON object. The keys written here must match those fromJson reads.
nlohmann::json RecvDataDiscard::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerId"] = JsonField::toJson(playerId);
    j["discardCards"] = JsonField::toJson(discardCards);
    j["passCounter"] = JsonField::toJson(passCounter);
    j["gameInfo"] = JsonField::toJson(gameInfo);
    return j;
}

bool RecvDataDiscard::fromJson(const nlohmann::json& obj) {
    // Reading stops at the first field that fails, and the fields before it keep their new values.
    return JsonField::read(obj, "playerId", playerId) &&
           JsonField::read(obj, "discardCards", discardCards) &&
           JsonField::read(obj, "passCounter", passCounter) &&
           JsonField::read(obj, "gameInfo", gameInfo);
}

std::shared_ptr<RecvDataDiscard> RecvDataDiscard::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataDiscard>(rec);
}

std::shared_ptr<RecvDataDiscard> RecvDataDiscard::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataDiscard>();
    // The partly filled record is dropped here, so callers get a complete record or null.
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
