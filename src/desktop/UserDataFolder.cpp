// UserDataFolder: finding and making the data folder.
#include "desktop/UserDataFolder.hpp"

#include <filesystem>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;

std::optional<std::string> UserDataFolder::pathFor(const std::string& xdgDataHome, const std::string& home) {
    return DataLocation::folderFor(xdgDataHome, home);
}

bool UserDataFolder::ensure(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // What counts is whether the folder is there now, not what create_directories returned: one
    // that already existed passes, and a plain file under that name fails.
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the data folder \"" + folder + "\"" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::optional<std::string> UserDataFolder::locate(std::string& error) {
    auto path = DataLocation::folderFromEnvironment(error);
    if (!path) return std::nullopt;
    if (!ensure(*path, error)) return std::nullopt;
    return path;
}

std::optional<std::string> UserDataFolder::choose(const std::optional<std::string>& flag,
                                                  std::string& error) {
    // A folder named by the flag is never swapped for the default one: when it cannot be resolved
    // or made, the result is none.
    if (flag) {
        auto folder = DataLocation::absolute(*flag, error);
        if (!folder) {
            // The prefix tells the player that the flag's value is at fault; a failure in ensure()
            // already names the folder.
            error = "--data-dir: " + error;
            return std::nullopt;
        }
        if (!ensure(*folder, error)) return std::nullopt;
        return folder;
    }
    return locate(error);
}

}  // namespace talvane
