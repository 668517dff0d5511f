// PNG files through SDL_image.
#include "platform/sdl/PictureFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace talvane {

// Moves pictures between memory and image files, with 4 bytes per pixel in R, G, B, A order on
// both ways. Saving lends the picture's own bytes to an SDL surface, while loading converts the
// decoded image and copies it into a new Picture.
bool PictureFile::savePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.empty()) {
        error = "the picture is empty";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.bytes().data()), picture.width(),
                                           picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot wrap the picture: ") + SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::optional<Picture> PictureFile::load(const std::string& path, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = std::string("cannot convert ") + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Picture p(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(p.bytes().data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace talvane
