// RecvDataSortSelectedCardsBySuit: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Maps the card list to and from a JSON object with the single key "cards". The get that takes
// JSON runs a new record through fromJson and hands it out only on success, while the other get
// casts an existing record.
nlohmann::json RecvDataSortSelectedCardsBySuit::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["cards"] = JsonField::toJson(cards);
    return j;
}

bool RecvDataSortSelectedCardsBySuit::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "cards", cards);
}

std::shared_ptr<RecvDataSortSelectedCardsBySuit> RecvDataSortSelectedCardsBySuit::get(const std::shared_ptr<RecvDataBase>& rec) {
    // The result shares ownership with rec.
    return std::dynamic_pointer_cast<RecvDataSortSelectedCardsBySuit>(rec);
}

std::shared_ptr<RecvDataSortSelectedCardsBySuit> RecvDataSortSelectedCardsBySuit::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataSortSelectedCardsBySuit>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
