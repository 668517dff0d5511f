// Draws every generated picture of the game and writes the atlases and the app icon into one folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace talvane {

class ArtGenerator {
  public:
    // Card letter of a suit index in texture names: "SCHD" for 0..3.
    static char suitLetter(int suit);

    // `fontPath` is the bold TrueType font used for indices and letters.
    explicit ArtGenerator(std::string fontPath) : mFontPath(std::move(fontPath)) {}

    // Writes cards, cards_gray2x, cards_small and menu2x (each .png and .json), icon.png, the promoted
    // apps' pictures (images/myad/) and the control kit's theme atlas (theme/theme.png, theme/theme.json)
    // into `outDir`.
    // False, with the reason in `why`, when the font cannot be read or a file cannot be written.
    bool generate(const std::string& outDir, std::string* why) const;
    // Writes the app icon at each size into an icon-theme tree: `themeDir`/NxN/apps/`name`.png, drawn
    // afresh at each size. False, with the reason, when the font cannot be read or a file not written.
    bool writeIcons(const std::string& themeDir, const std::string& name, const std::vector<int>& sizes,
                    std::string* why) const;

  private:
    std::string mFontPath;
};

}  // namespace talvane
