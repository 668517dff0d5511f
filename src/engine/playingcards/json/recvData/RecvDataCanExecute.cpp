// RecvDataCanExecute: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts the one-flag reply to and from JSON and recovers it either from a base pointer or from
// a JSON object.
nlohmann::json RecvDataCanExecute::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["canExecute"] = JsonField::toJson(canExecute);
    return j;
}

bool RecvDataCanExecute::fromJson(const nlohmann::json& obj) {
    // A missing key, null or a non-boolean such as 1 fails and leaves the flag as it was.
    return JsonField::read(obj, "canExecute", canExecute);
}

std::shared_ptr<RecvDataCanExecute> RecvDataCanExecute::get(const std::shared_ptr<RecvDataBase>& rec) {
    // Shares ownership with rec; null when rec is empty or holds another record type.
    return std::dynamic_pointer_cast<RecvDataCanExecute>(rec);
}

std::shared_ptr<RecvDataCanExecute> RecvDataCanExecute::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataCanExecute>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
