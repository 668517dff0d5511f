// Where the program finds its assets and keeps its stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EmbeddedAssets.hpp"
#include "desktop/UserDataFolder.hpp"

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
    // A relative XDG path is ignored in favour of the home folder, a slash at the end of the home
    // path is not doubled, and without an absolute path in either there is no folder.
    const Case cases[] = {
        {"/data", "/home/u", "/data/veskaro/talvane/"},
        {"", "/home/u", "/home/u/.local/share/veskaro/talvane/"},
        {"relative/dir", "/home/u/", "/home/u/.local/share/veskaro/talvane/"},
        {"", "", std::nullopt},
        {"", "home", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDataFolder::pathFor(c.xdg, c.home), c.expected) << c.xdg << "|" << c.home;

    // Two missing levels, so ensure() must create the parents too.
    const fs::path dir =
        fs::temp_directory_path() / ("talvane-data-" + std::to_string(::getpid())) / "a" / "b";
    std::string error;
    EXPECT_TRUE(UserDataFolder::ensure(dir.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    const fs::path file = dir / "plain-file";
    std::ofstream(file) << "x";
    // A plain file in the folder's place is an error, and the message must name the path.
    EXPECT_FALSE(UserDataFolder::ensure(file.string(), error));
    EXPECT_NE(error.find("plain-file"), std::string::npos);
    // Two levels up from b is the folder with the process id, so nothing stays behind.
    fs::remove_all(dir.parent_path().parent_path());
}

}  // namespace
}  // namespace talvane
