// Data folder lookup, path resolution and making the folder.
#include "storage/DataLocation.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;

std::optional<std::string> DataLocation::folderFor(const std::string& xdgDataHome, const std::string& home) {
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

std::optional<std::string> DataLocation::folderFromEnvironment(std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    auto folder = folderFor(xdg ? xdg : "", home ? home : "");
    if (!folder)
        error = "cannot tell the data folder: neither XDG_DATA_HOME nor HOME names an absolute folder";
    return folder;
}

std::optional<std::string> DataLocation::absolute(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "the path is empty";
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    if (ec) {
        error = "cannot resolve \"" + path + "\": " + ec.message();
        return std::nullopt;
    }
    return full.lexically_normal().string();
}

bool DataLocation::ensureFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the data folder \"" + folder + "\"" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::optional<std::string> DataLocation::folderOfRun(const std::optional<std::string>& named,
                                                     std::string& error) {
    auto folder = named ? absolute(*named, error) : folderFromEnvironment(error);
    if (!folder) {
        if (named) error = "the named data folder: " + error;
        return std::nullopt;
    }
    // A folder that may not be made (a read-only file system, no permission) still names the run's stores:
    // they then run read-only, or in memory, and say so; anything else in the way is an error.
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (fs::is_directory(*folder) || ec == std::errc::read_only_file_system ||
        ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return folder;
    error = "cannot make the data folder \"" + *folder + "\"" + (ec ? ": " + ec.message() : "");
    return std::nullopt;
}

std::string DataLocation::resolved(const std::string& path) {
    fs::path p(path);
    if (!p.is_absolute()) return path;
    std::error_code ec;
    // A bound on the links followed: a loop of links names no file.
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
        if (!ec) p = folder / p.filename();
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.lexically_normal().string();
}

}  // namespace talvane
