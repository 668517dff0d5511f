// What every front end may know of a seat: id, type, name, carried rank, pass count and hand as card strings.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talvane {

class PlayerPublicView {
  public:
    int32_t id = -1;
    int32_t type = 0;
    std::string name;
    std::string rank;
    int32_t passCounter = 0;
    std::vector<std::string> cards;

    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& obj);
};

inline void to_json(nlohmann::json& j, const PlayerPublicView& v) { j = v.toJson(); }

}  // namespace talvane
