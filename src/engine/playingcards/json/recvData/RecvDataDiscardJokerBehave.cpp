// RecvDataDiscardJokerBehave: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts the forced Joker play to a JSON object and back, and finds the record behind a base
// pointer or builds it from raw JSON. The four keys must be spelled alike in writing and reading,
// or a record would not survive the round trip.
nlohmann::json RecvDataDiscardJokerBehave::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerId"] = JsonField::toJson(playerId);
    j["jokerCardStr"] = JsonField::toJson(jokerCardStr);
    j["jokerBehaveCardStr"] = JsonField::toJson(jokerBehaveCardStr);
    j["gameInfo"] = JsonField::toJson(gameInfo);
    return j;
}

// Reads in the listed order and stops at the first failure, so a direct caller may be left with a
// partly filled record.
bool RecvDataDiscardJokerBehave::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "playerId", playerId) &&
           JsonField::read(obj, "jokerCardStr", jokerCardStr) &&
           JsonField::read(obj, "jokerBehaveCardStr", jokerBehaveCardStr) &&
           JsonField::read(obj, "gameInfo", gameInfo);
}

std::shared_ptr<RecvDataDiscardJokerBehave> RecvDataDiscardJokerBehave::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataDiscardJokerBehave>(rec);
}

std::shared_ptr<RecvDataDiscardJokerBehave> RecvDataDiscardJokerBehave::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataDiscardJokerBehave>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
