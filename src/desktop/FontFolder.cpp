// FontFolder: the search for the system's fonts.
#include "desktop/FontFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace talvane {

// Walks the folder list in order and settles on the first entry that holds both faces; the
// one-argument form feeds it the environment's list, an unset variable counting as empty.
std::string FontFolder::locate(const std::string& assetDir, const std::string& xdgDataDirs) {
    namespace fs = std::filesystem;
    std::istringstream dirs(xdgDataDirs.empty() ? std::string("/usr/local/share:/usr/share") : xdgDataDirs);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty() || dir[0] != '/') continue;  // the variable holds absolute folders only
        const fs::path folder = fs::path(dir) / "fonts" / "truetype" / "migmix";
        // With an error code the tests below answer false for a folder that cannot be reached,
        // instead of throwing, and the search goes on.
        std::error_code ec;
        if (fs::is_regular_file(folder / SYSTEM_REGULAR, ec) && fs::is_regular_file(folder / SYSTEM_BOLD, ec))
            return folder.string();
    }
    return assetDir + "/fonts";
}

std::string FontFolder::locate(const std::string& assetDir) {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    return locate(assetDir, dirs ? dirs : "");
}

}  // namespace talvane
