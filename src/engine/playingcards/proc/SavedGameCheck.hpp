// Consistency check of a saved-game record before it replaces a running game: shapes and types of every
// field, every card in exactly one place, seats, places and pending Joker steps that fit the stored state.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace talvane {

class SavedGameCheck {
  public:
    // Nothing when the record can be loaded; otherwise why not, as a developer line.
    static std::optional<std::string> check(const nlohmann::json& record);
};

}  // namespace talvane
