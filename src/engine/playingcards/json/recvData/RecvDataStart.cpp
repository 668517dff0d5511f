// RecvDataStart: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataStart.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Maps the starting seat's id to and from a JSON object with one key. The get that takes JSON
// relies on fromJson to fill a new record, while the other get only casts.
nlohmann::json RecvDataStart::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["startPlayerId"] = JsonField::toJson(startPlayerId);
    return j;
}

bool RecvDataStart::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "startPlayerId", startPlayerId);
}

std::shared_ptr<RecvDataStart> RecvDataStart::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataStart>(rec);
}

std::shared_ptr<RecvDataStart> RecvDataStart::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataStart>();
    // A failed read drops the new record here.
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
