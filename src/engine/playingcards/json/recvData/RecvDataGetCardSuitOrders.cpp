// RecvDataGetCardSuitOrders: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Writes the list of suit numbers under one key and restores it from there. The position in the
// list carries the order, so the numbers must not be sorted or regrouped on the way. A value that
// is not an object, such as a bare array of suits, is turned away with nullptr.
nlohmann::json RecvDataGetCardSuitOrders::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["suits"] = JsonField::toJson(suits);
    return j;
}

bool RecvDataGetCardSuitOrders::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "suits", suits);
}

std::shared_ptr<RecvDataGetCardSuitOrders> RecvDataGetCardSuitOrders::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataGetCardSuitOrders>(rec);
}

std::shared_ptr<RecvDataGetCardSuitOrders> RecvDataGetCardSuitOrders::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataGetCardSuitOrders>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
