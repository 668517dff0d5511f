// RecvDataCanSelect: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Carries the selection reply's single flag between the typed record and its JSON object, under
// the same key in both directions.
nlohmann::json RecvDataCanSelect::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["canSelect"] = JsonField::toJson(canSelect);
    return j;
}

bool RecvDataCanSelect::fromJson(const nlohmann::json& obj) {
    // The field is not optional, so an object without the key is refused; other keys are ignored.
    return JsonField::read(obj, "canSelect", canSelect);
}

std::shared_ptr<RecvDataCanSelect> RecvDataCanSelect::get(const std::shared_ptr<RecvDataBase>& rec) {
    // The cast checks the run-time type, so a reply to another command gives null.
    return std::dynamic_pointer_cast<RecvDataCanSelect>(rec);
}

std::shared_ptr<RecvDataCanSelect> RecvDataCanSelect::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataCanSelect>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
