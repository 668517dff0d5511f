// UserDataFolder: finding and making the data folder.
#include "desktop/UserDataFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;

std::optional<std::string> UserDataFolder::pathFor(const std::string& xdgDataHome, const std::string& home) {
    fs::path base;
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) {
        base = xdgDataHome;
    } else if (!home.empty() && fs::path(home).is_absolute()) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return (base / ORGANISATION / APPLICATION).lexically_normal().string() + "/";
}

bool UserDataFolder::ensure(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the data folder \"" + folder + "\"" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::optional<std::string> UserDataFolder::locate(std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    auto path = pathFor(xdg ? xdg : "", home ? home : "");
    if (!path) {
        error = "cannot tell the data folder: neither XDG_DATA_HOME nor HOME names a folder";
        return std::nullopt;
    }
    if (!ensure(*path, error)) return std::nullopt;
    return path;
}

}  // namespace talvane
