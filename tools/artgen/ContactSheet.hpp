// One picture of every generated atlas and the app icon, laid out on the table's felt colour for review.
#pragma once

#include <string>
#include <utility>

namespace talvane {

class ContactSheet {
  public:
    // `fontPath` is the font of the section titles.
    explicit ContactSheet(std::string fontPath) : mFontPath(std::move(fontPath)) {}

    // Reads the atlases and icon.png from `assetDir` and writes the sheet to `outPng`. False, with the
    // reason in `why`, when a picture is missing or the sheet cannot be written.
    bool compose(const std::string& assetDir, const std::string& outPng, std::string* why) const;

  private:
    std::string mFontPath;
};

}  // namespace talvane
