// Reasons for a forbidden finish (a seat put out of the game), as catalogue texts.
#pragma once

#include <string>

namespace talvane {

class KinshiAgariType {
  public:
    // Left holding only Jokers.
    static const std::string& JOKER();
    // Passed more often than the rules allow.
    static const std::string& PASS_OVER();
};

}  // namespace talvane
