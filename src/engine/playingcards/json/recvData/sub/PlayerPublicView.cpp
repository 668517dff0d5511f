// PlayerPublicView JSON form.
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

#include "playingcards/json/JsonField.hpp"

namespace talvane {

nlohmann::json PlayerPublicView::toJson() const {
    return nlohmann::json{{"id", id},   {"type", type},   {"name", name}, {"rank", rank},
                          {"passCounter", passCounter}, {"cards", cards}};
}

bool PlayerPublicView::fromJson(const nlohmann::json& obj) {
    return JsonField::read(obj, "id", id) && JsonField::read(obj, "type", type) &&
           JsonField::read(obj, "name", name) && JsonField::read(obj, "rank", rank) &&
           JsonField::read(obj, "passCounter", passCounter) && JsonField::read(obj, "cards", cards);
}

}  // namespace talvane
