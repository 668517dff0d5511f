// EmbeddedAssets: the asset list and the search for the asset folder.
#include "EmbeddedAssets.hpp"

#include <filesystem>
#include <system_error>

namespace talvane {

namespace fs = std::filesystem;

const std::vector<EmbeddedAssets::Entry>& EmbeddedAssets::entries() {
    static const std::vector<Entry> list = {
        {"enMo", "en.mo"},
        {"cards", "cards.png"},
        {"cards_xml", "cards.json"},
        {"cards_gray2x", "cards_gray2x.png"},
        {"cards_gray2x_xml", "cards_gray2x.json"},
        {"menu2x", "menu2x.png"},
        {"menu2x_xml", "menu2x.json"},
        {"cards_small", "cards_small.png"},
        {"cards_small_xml", "cards_small.json"},
    };
    return list;
}

const std::vector<EmbeddedAssets::Entry>& EmbeddedAssets::fourColorEntries() {
    static const std::vector<Entry> list = {
        {"cards_4c", "cards_4c.png"},
        {"cards_4c_xml", "cards_4c.json"},
        {"cards_small_4c", "cards_small_4c.png"},
        {"cards_small_4c_xml", "cards_small_4c.json"},
    };
    return list;
}

// Plain concatenation with no look-up: "en" gives "enMo", which is in the list above, while "ja"
// gives "jaMo", which has no entry there.
std::string EmbeddedAssets::catalogueName(const std::string& lang) {
    return lang + "Mo";
}

namespace {
// The empty check matters because an empty folder joined with the file name would be looked up in
// the working directory. With the error code, an unreadable path counts as false instead of
// throwing.
bool holdsAssets(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(dir / "menu2x.json", ec);
}
}  // namespace

bool EmbeddedAssets::isOptional(const std::string& name) {
    return name.find("_4c") != std::string::npos || name.ends_with("Mo");
}

std::vector<std::string> EmbeddedAssets::neededAmong(const std::vector<std::string>& failedNames) {
    std::vector<std::string> needed;
    for (const std::string& name : failedNames)
        if (!isOptional(name)) needed.push_back(name);
    return needed;
}

// For "/usr/games/talvane" the candidates are "/usr/games/assets", "/usr/share/games/talvane" and
// "/usr/share/talvane"; the first that holds the atlas wins.
std::string EmbeddedAssets::locateAssetDir(const std::string& executablePath, const std::string& fallback) {
    if (!executablePath.empty()) {
        const fs::path bin = fs::path(executablePath).parent_path();
        // The build folder, the installed layout of Debian's games (games/ beside share/games/talvane),
        // and a plain bin/ beside share/talvane.
        for (const fs::path& candidate : {bin / "assets", bin.parent_path() / "share" / "games" / "talvane",
                                          bin.parent_path() / "share" / "talvane"}) {
            if (holdsAssets(candidate)) return candidate.lexically_normal().string();
        }
    }
    // Returned without being tested, so the caller may get a folder that holds no assets.
    return fallback;
}

std::string EmbeddedAssets::defaultAssetDir() {
#ifdef TALVANE_ASSET_DIR_DEFAULT
    return TALVANE_ASSET_DIR_DEFAULT;
#else
    return "assets";
#endif
}

}  // namespace talvane
