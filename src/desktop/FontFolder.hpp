// Where the game's two faces come from: the system's fonts-migmix when it is installed (the Debian path
// under each of $XDG_DATA_DIRS), else the copy in the asset folder, so a packaged game carries no second
// copy of the fonts.
#pragma once

#include <string>

namespace talvane {

class FontFolder {
  public:
    // Names of the faces as fonts-migmix installs them.
    static inline const std::string SYSTEM_REGULAR = "migmix-1p-regular.ttf";
    static inline const std::string SYSTEM_BOLD = "migmix-1p-bold.ttf";

    // The first system folder holding both faces for the given XDG_DATA_DIRS value (empty: the default
    // "/usr/local/share:/usr/share"), else `assetDir` + "/fonts".
    static std::string locate(const std::string& assetDir, const std::string& xdgDataDirs);
    // The same for this process's environment.
    static std::string locate(const std::string& assetDir);
};

}  // namespace talvane
