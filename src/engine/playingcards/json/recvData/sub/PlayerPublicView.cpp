// PlayerPublicView JSON form.
#include "playingcards/json/recvData/sub/PlayerPublicView.hpp"

#include <nlohmann/json.hpp>

#include "playingcards/json/JsonField.hpp"

namespace talvane {

// Converts a seat's view to and from a JSON object by walking the table from fields(), so both
// directions use the same keys.
nlohmann::json PlayerPublicView::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    JsonField::writeFields(j, *this, fields());
    return j;
}

bool PlayerPublicView::fromJson(const nlohmann::json& obj) {
    return JsonField::readFields(obj, *this, fields());
}

// Lets the JSON library convert a view by plain assignment.
void to_json(nlohmann::json& j, const PlayerPublicView& v) {
    j = v.toJson();
}

}  // namespace talvane
