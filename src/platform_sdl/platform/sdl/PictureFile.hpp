// Reading and writing pictures as PNG files.
#pragma once

#include <optional>
#include <string>

#include "platform/display/Picture.hpp"

namespace talvane {

class PictureFile {
  public:
    // False with a readable reason in `error` when the picture is empty or the file cannot be written.
    static bool savePng(const Picture& picture, const std::string& path, std::string& error);
    static std::optional<Picture> load(const std::string& path, std::string& error);
};

}  // namespace talvane
