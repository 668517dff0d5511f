// Where the stores live on a desktop: the per-user data folder ($XDG_DATA_HOME, else $HOME/.local/share,
// with the maker's and the app's names below it, as the desktop libraries place per-user app data on Linux),
// or a folder the player named, made absolute. A relative environment
// value names no folder: it would put the player's records wherever the program happened to start.
#pragma once

#include <optional>
#include <string>

namespace talvane {

class DataLocation {
  public:
    static inline const std::string ORGANISATION = "veskaro";
    static inline const std::string APPLICATION = "talvane";
    // File name of the stores' database inside the folder.
    static inline const std::string DATABASE_FILE = "talvane.db";

    // The folder for the given environment values (either may be empty), ending in "/"; none when neither
    // names an absolute folder.
    static std::optional<std::string> folderFor(const std::string& xdgDataHome, const std::string& home);
    // The folder for this process's environment; none, with the reason, when it names none.
    static std::optional<std::string> folderFromEnvironment(std::string& error);
    // A path given on the command line, made absolute against the current folder; none, with the reason, for
    // an empty one.
    static std::optional<std::string> absolute(const std::string& path, std::string& error);
    // Creates `folder` (and its parents) when missing; false, with the reason, when it is not a usable
    // folder.
    static bool ensureFolder(const std::string& folder, std::string& error);
    // The data folder of this run, absolute and made when missing: `named` (relative to the current folder)
    // when given, else the environment's folder. A folder the file system or permissions do not let us make
    // is still answered (its stores then run read-only and say so). None, with the reason, when no folder
    // is named or something other than a folder stands in its way.
    static std::optional<std::string> folderOfRun(const std::optional<std::string>& named,
                                                  std::string& error);
    // The file an absolute path names once every symbolic link on it (the file's own, its folders') is
    // followed, also when the file does not exist yet: the one file SQLite opens through any of its names.
    static std::string resolved(const std::string& path);
};

}  // namespace talvane
