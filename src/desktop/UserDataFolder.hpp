// The user's data folder of the desktop program, where the stores live: the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share) with the maker's and the app's names below it, as the desktop
// libraries place per-user app data on Linux.
#pragma once

#include <optional>
#include <string>

namespace talvane {

class UserDataFolder {
  public:
    static inline const std::string ORGANISATION = "veskaro";
    static inline const std::string APPLICATION = "talvane";
    // File name of the stores' database inside the folder.
    static inline const std::string DATABASE_FILE = "talvane.db";

    // The folder for the given environment values (either may be empty), ending in "/"; none when neither
    // names an absolute folder.
    static std::optional<std::string> pathFor(const std::string& xdgDataHome, const std::string& home);
    // This user's folder, created when missing. None, with the reason, when it cannot be made.
    static std::optional<std::string> locate(std::string& error);
    // Creates `folder` (and its parents) when missing; false with the reason when it is not a usable folder.
    static bool ensure(const std::string& folder, std::string& error);
};

}  // namespace talvane
