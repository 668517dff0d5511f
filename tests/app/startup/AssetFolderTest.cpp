// Where the program finds its assets and keeps its stores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "EmbeddedAssets.hpp"
#include "storage/DataLocation.hpp"

namespace talvane {
namespace {

namespace fs = std::filesystem;

// Builds small install trees in the temporary folder and checks which asset folder is chosen for a
// given program path, then compares the embedded list with the built assets and checks where user
// data goes. The steps of the first test build on each other: each adds a folder or an atlas file
// that changes the answer, so their order matters.
TEST(AssetFolderTest, AssetsAreFoundNextToTheProgramThenInItsShareFolderThenAtTheBuildsOwn) {
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("talvane-locate-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    const std::string exe = (root / "bin" / "talvane").string();
    EXPECT_EQ(EmbeddedAssets::locateAssetDir(exe, "/fallback"), "/fallback");
    EXPECT_EQ(EmbeddedAssets::locateAssetDir("", "/fallback"), "/fallback");

    // A folder without the menu atlas does not count.
    fs::create_directories(root / "bin" / "assets");
    fs::create_directories(root / "share" / "talvane");
    std::ofstream(root / "share" / "talvane" / "menu2x.json") << "{}";
    // bin/assets exists by now but is empty, so the share folder wins.
    EXPECT_EQ(EmbeddedAssets::locateAssetDir(exe, "/fallback"), (root / "share" / "talvane").string());
    // Debian's games layout: games/talvane beside share/games/talvane.
    fs::create_directories(root / "games");
    fs::create_directories(root / "share" / "games" / "talvane");
    std::ofstream(root / "share" / "games" / "talvane" / "menu2x.json") << "{}";
    EXPECT_EQ(EmbeddedAssets::locateAssetDir((root / "games" / "talvane").string(), "/fallback"),
              (root / "share" / "games" / "talvane").string());
    std::ofstream(root / "bin" / "assets" / "menu2x.json") << "{}";
    // The same program path now gives another answer: with its atlas in place, the folder beside
    // the program comes before the share folder.
    EXPECT_EQ(EmbeddedAssets::locateAssetDir(exe, "/fallback"), (root / "bin" / "assets").string());
    fs::remove_all(root);
}

TEST(AssetFolderTest, EveryEmbeddedAssetIsInTheBuiltAssetFolder) {
    for (const auto& e : EmbeddedAssets::entries()) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(TALVANE_ASSET_DIR) / e.file)) << e.name << " " << e.file;
    }
    EXPECT_EQ(EmbeddedAssets::catalogueName("en"), "enMo");
    EXPECT_EQ(EmbeddedAssets::entries().front().name, EmbeddedAssets::catalogueName("en"));
}

TEST(AssetFolderTest, TheDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/veskaro/talvane/"},
        {"", "/home/u", "/home/u/.local/share/veskaro/talvane/"},
        {"relative/dir", "/home/u/", "/home/u/.local/share/veskaro/talvane/"},
        {"", "", std::nullopt},
        {"", "home", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataLocation::folderFor(c.xdg, c.home), c.expected) << c.xdg << "|" << c.home;

    const fs::path dir =
        fs::temp_directory_path() / ("talvane-data-" + std::to_string(::getpid())) / "a" / "b";
    std::string error;
    EXPECT_TRUE(DataLocation::ensureFolder(dir.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    const fs::path file = dir / "plain-file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(DataLocation::ensureFolder(file.string(), error));
    EXPECT_NE(error.find("plain-file"), std::string::npos);
    fs::remove_all(dir.parent_path().parent_path());
}

// --data-dir names the folder (relative to the current folder), else the environment does; either is made.
TEST(AssetFolderTest, TheDataFolderOfARunIsTheNamedOneElseTheEnvironmentsAndIsMade) {
    const fs::path root = fs::temp_directory_path() / ("talvane-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path savedCwd = fs::current_path();
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    fs::current_path(root);
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);

    std::string error;
    EXPECT_EQ(DataLocation::folderOfRun(std::string("named/here"), error), (root / "named/here").string())
        << error;
    EXPECT_TRUE(fs::is_directory(root / "named/here"));
    EXPECT_EQ(DataLocation::folderOfRun(std::nullopt, error), (root / "xdg/veskaro/talvane/").string())
        << error;
    EXPECT_TRUE(fs::is_directory(root / "xdg/veskaro/talvane"));
    std::ofstream(root / "taken") << "x";
    EXPECT_FALSE(DataLocation::folderOfRun(std::string("taken"), error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    setenv("XDG_DATA_HOME", "relative", 1);
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    unsetenv("HOME");
    EXPECT_FALSE(DataLocation::folderOfRun(std::nullopt, error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;

    savedHome ? setenv("HOME", savedHome->c_str(), 1) : unsetenv("HOME");
    savedXdg ? setenv("XDG_DATA_HOME", savedXdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    fs::current_path(savedCwd);
    fs::remove_all(root);
}

}  // namespace
}  // namespace talvane
