// RecvDataCanPass: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataCanPass.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Writes and reads the pass reply as an object with one boolean, and gives typed access to it from
// a base pointer or from JSON.
nlohmann::json RecvDataCanPass::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["canPass"] = JsonField::toJson(canPass);
    return j;
}

bool RecvDataCanPass::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "canPass", canPass);
}

std::shared_ptr<RecvDataCanPass> RecvDataCanPass::get(const std::shared_ptr<RecvDataBase>& rec) {
    // The result is the same object as rec, not a copy, so changes show through both pointers.
    return std::dynamic_pointer_cast<RecvDataCanPass>(rec);
}

std::shared_ptr<RecvDataCanPass> RecvDataCanPass::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataCanPass>();
    // A failed read yields null, so a caller never mistakes the default false for an answer.
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
