// RecvDataDiscardJokerReciveAsk: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Moves the answer to a Joker offer between its members and a JSON object. Writing sets five keys
// even when the optional hand or snapshot has no value, and reading asks for the same five in the
// same order. The getters yield a shared record or nullptr, never a partly read one.
nlohmann::json RecvDataDiscardJokerReciveAsk::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerId"] = JsonField::toJson(playerId);
    j["jokerCardStr"] = JsonField::toJson(jokerCardStr);
    // The key is spelled isRecieved here and in fromJson; both must change together or reading
    // back fails.
    j["isRecieved"] = JsonField::toJson(isRecieved);
    j["humanPlayerSortedCardStrs"] = JsonField::toJson(humanPlayerSortedCardStrs);
    j["gameInfo"] = JsonField::toJson(gameInfo);
    return j;
}

bool RecvDataDiscardJokerReciveAsk::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "playerId", playerId) &&
           JsonField::read(obj, "jokerCardStr", jokerCardStr) &&
           JsonField::read(obj, "isRecieved", isRecieved) &&
           JsonField::read(obj, "humanPlayerSortedCardStrs", humanPlayerSortedCardStrs) &&
           JsonField::read(obj, "gameInfo", gameInfo);
}

std::shared_ptr<RecvDataDiscardJokerReciveAsk> RecvDataDiscardJokerReciveAsk::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataDiscardJokerReciveAsk>(rec);
}

// Parses into a fresh record, so a failure halfway leaves no existing record altered.
std::shared_ptr<RecvDataDiscardJokerReciveAsk> RecvDataDiscardJokerReciveAsk::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataDiscardJokerReciveAsk>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
