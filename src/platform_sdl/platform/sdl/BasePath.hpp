// The folder of the running program, as the platform reports it (SDL's base path), on every system SDL
// runs on.
#pragma once

#include <string>

namespace talvane {

class BasePath {
  public:
    // The folder holding the program, ending in a separator; empty when the platform cannot tell.
    static std::string executableFolder();
};

}  // namespace talvane
