// RecvDataHint: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataHint.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts the advised play to JSON and back, keeping the listed play and the cards to raise under
// separate keys. There is no getter from raw JSON: a caller makes a record and checks fromJson's
// result, since false can leave it partly filled.
nlohmann::json RecvDataHint::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["playerId"] = playerId;
    j["isPass"] = isPass;
    j["cards"] = JsonField::toJson(cards);
    j["handCards"] = JsonField::toJson(handCards);
    return j;
}

bool RecvDataHint::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "playerId", playerId) && JsonField::read(obj, "isPass", isPass) &&
           JsonField::read(obj, "cards", cards) && JsonField::read(obj, "handCards", handCards);
}

std::shared_ptr<RecvDataHint> RecvDataHint::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataHint>(rec);
}

}  // namespace talvane
