// RecvDataDiscard7: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataDiscard7.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Carries two lists, player ids and card strings, to a JSON object and back under one key each.
// Reading needs both keys: if playerIds fails, the && chain stops before cardStrs, and the JSON
// getter drops the half-read record and returns nullptr. The base-pointer getter parses nothing
// and shares the existing record.
nlohmann::json RecvDataDiscard7::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerIds"] = JsonField::toJson(playerIds);
    j["cardStrs"] = JsonField::toJson(cardStrs);
    return j;
}

bool RecvDataDiscard7::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "playerIds", playerIds) &&
           JsonField::read(obj, "cardStrs", cardStrs);
}

std::shared_ptr<RecvDataDiscard7> RecvDataDiscard7::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataDiscard7>(rec);
}

std::shared_ptr<RecvDataDiscard7> RecvDataDiscard7::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataDiscard7>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
