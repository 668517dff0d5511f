// RecvDataGetSelectableCards: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Sends a list of card strings through JSON under "cards" and back. The key is written for an
// empty list too, so an empty answer is still a complete reply. On the reading side, nullptr means
// the JSON was no object or could not be read, while an empty list comes in a valid record.
nlohmann::json RecvDataGetSelectableCards::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["cards"] = JsonField::toJson(cards);
    return j;
}

bool RecvDataGetSelectableCards::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "cards", cards);
}

std::shared_ptr<RecvDataGetSelectableCards> RecvDataGetSelectableCards::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetSelectableCards>(rec);
}

std::shared_ptr<RecvDataGetSelectableCards> RecvDataGetSelectableCards::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetSelectableCards>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
