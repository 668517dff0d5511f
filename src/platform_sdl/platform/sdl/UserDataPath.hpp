// The per-user folder where an app keeps its files (SDL's preference path), created when missing.
#pragma once

#include <optional>
#include <string>

namespace talvane {

class UserDataPath {
  public:
    // The folder for organisation/app, ending in a separator; nothing when the platform cannot give one.
    static std::optional<std::string> prefPath(const std::string& organisation, const std::string& app);
};

}  // namespace talvane
