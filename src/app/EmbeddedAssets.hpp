// The assets carried inside the app, each under the name the main asset store knows it by, and the folder
// they are found in at run time.
#pragma once

#include <string>
#include <vector>

namespace talvane {

class EmbeddedAssets {
  public:
    struct Entry {
        std::string name;  // name in the asset store ("cards", "cards_xml", "enMo")
        std::string file;  // file name inside the asset folder
    };

    // The embedded assets loaded at start, in loading order: the English catalogue, then each atlas texture
    // with its description (named by the texture's name followed by "_xml").
    static const std::vector<Entry>& entries();
    // The four-colour decks (textures and descriptions, named like entries()), loaded only while the
    // four-colour setting is on: at start when it is on then, else when it is first turned on.
    static const std::vector<Entry>& fourColorEntries();

    // Whether the game can do without the entry `name`: the four-colour faces (plain faces stand in) and the
    // English catalogue (texts show in Japanese; the catalogue reports it itself). Every other entry is
    // needed to show the table.
    static bool isOptional(const std::string& name);
    // The needed entries among `failedNames` (an asset store's failures), in the order given.
    static std::vector<std::string> neededAmong(const std::vector<std::string>& failedNames);

    // Store name of the catalogue of a language: its code followed by "Mo" ("enMo").
    static std::string catalogueName(const std::string& lang);

    // Folder of the game's theme textures inside the asset folder.
    static inline const std::string THEME_FOLDER = "theme";

    // The asset folder of the running program: "assets" next to the executable (a build tree), else
    // "share/games/talvane" or "share/talvane" beside the executable's folder (an installed copy: games/ or
    // bin/), else `fallback` (the build's own folder). A folder counts only when it holds the menu atlas.
    static std::string locateAssetDir(const std::string& executablePath, const std::string& fallback);
    // The asset folder compiled into the build (the build tree's own), the last resort of the search.
    static std::string defaultAssetDir();
};

}  // namespace talvane
