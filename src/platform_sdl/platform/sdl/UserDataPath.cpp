// SDL_GetPrefPath wrapper.
#include "platform/sdl/UserDataPath.hpp"

#include <SDL.h>

namespace talvane {

// Asks SDL for the folder and copies the result into a string, so SDL's buffer can be freed before
// returning.
std::optional<std::string> UserDataPath::prefPath(const std::string& organisation, const std::string& app) {
    char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!path) return std::nullopt;
    std::string out(path);
    SDL_free(path);
    return out;
}

}  // namespace talvane
