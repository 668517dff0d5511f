// One section of an option screen's list: an optional header (empty: none) and its rows in order.
#pragma once

#include <string>
#include <vector>

#include "game/ui/screens/OptionRow.hpp"

namespace talvane {

struct OptionSection {
    std::string header;
    std::vector<OptionRow> rows;
};

}  // namespace talvane
