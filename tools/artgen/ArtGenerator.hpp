// Draws every generated picture of the game and writes the atlases and the app icon into one folder.
#pragma once

#include <string>
#include <utility>

namespace talvane {

class ArtGenerator {
  public:
    // Card letter of a suit index in texture names: "SCHD" for 0..3.
    static char suitLetter(int suit);

    // `fontPath` is the bold TrueType font used for indices and letters.
    explicit ArtGenerator(std::string fontPath) : mFontPath(std::move(fontPath)) {}

    // Writes cards, cards_gray2x, cards_small and menu2x (each .png and .json) and icon.png into `outDir`,
    // and the control kit's theme atlas as theme/theme.png and theme/theme.json.
    // False, with the reason in `why`, when the font cannot be read or a file cannot be written.
    bool generate(const std::string& outDir, std::string* why) const;

  private:
    std::string mFontPath;
};

}  // namespace talvane
