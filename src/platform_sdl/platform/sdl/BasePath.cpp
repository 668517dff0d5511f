// BasePath: SDL_GetBasePath, which needs no initialised subsystem.
#include "platform/sdl/BasePath.hpp"

#include <SDL.h>

namespace talvane {

std::string BasePath::executableFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace talvane
