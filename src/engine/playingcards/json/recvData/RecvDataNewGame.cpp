// RecvDataNewGame: JSON form and typed access.
#include "playingcards/json/recvData/RecvDataNewGame.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Writes a deal as four keys and reads them back, failing as a whole if one can't be read.
// RecvDataLoad has these same four fields under the same names, so raw JSON from a load is not
// told apart by them; the caller goes by the command sent.
nlohmann::json RecvDataNewGame::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["gameCompleteNum"] = JsonField::toJson(gameCompleteNum);
    j["seed"] = JsonField::toJson(seed);
    j["jokerNum"] = JsonField::toJson(jokerNum);
    j["players"] = JsonField::toJson(players);
    return j;
}

bool RecvDataNewGame::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "gameCompleteNum", gameCompleteNum) &&
           JsonField::read(obj, "seed", seed) &&
           JsonField::read(obj, "jokerNum", jokerNum) &&
           JsonField::read(obj, "players", players);
}

std::shared_ptr<RecvDataNewGame> RecvDataNewGame::get(const std::shared_ptr<RecvDataBase>& rec) {
    return std::dynamic_pointer_cast<RecvDataNewGame>(rec);
}

// Returns a new record owned by the caller, or nullptr when the value is no object or a field
// fails.
std::shared_ptr<RecvDataNewGame> RecvDataNewGame::get(const nlohmann::json& obj) {
    if (!obj.is_object()) return nullptr;
    auto r = std::make_shared<RecvDataNewGame>();
    if (!r->fromJson(obj)) return nullptr;
    return r;
}

}  // namespace talvane
