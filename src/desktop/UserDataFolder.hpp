// The user's data folder of the desktop program, where the stores live: the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share) with the maker's and the app's names below it, as the desktop
// libraries place per-user app data on Linux; or the folder the player named with --data-dir.
#pragma once

#include <optional>
#include <string>

#include "storage/DataLocation.hpp"

namespace talvane {

class UserDataFolder {
  public:
    static inline const std::string ORGANISATION = DataLocation::ORGANISATION;
    static inline const std::string APPLICATION = DataLocation::APPLICATION;
    // File name of the stores' database inside the folder.
    static inline const std::string DATABASE_FILE = DataLocation::DATABASE_FILE;

    // The folder for the given environment values (either may be empty), ending in "/"; none when neither
    // names an absolute folder.
    static std::optional<std::string> pathFor(const std::string& xdgDataHome, const std::string& home);
    // This user's folder, created when missing. None, with the reason, when it cannot be made.
    static std::optional<std::string> locate(std::string& error);
    // Creates `folder` (and its parents) when missing; false with the reason when it is not a usable folder.
    static bool ensure(const std::string& folder, std::string& error);
    // The folder of this run, absolute and made when missing: the one named by the flag (relative to the
    // current folder), else the XDG folder (where SDL's preference path also points on Linux, except that SDL
    // takes a relative HOME as it stands). None, with the reason, when there is no usable folder.
    static std::optional<std::string> choose(const std::optional<std::string>& flag, std::string& error);
};

}  // namespace talvane
