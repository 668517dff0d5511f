// AlsaMessages: libasound's error handler, reached through the loader so the game does not link libasound
// (SDL loads it itself, and the handler set here is the one its copy uses).
#include "platform/sdl/audio/AlsaMessages.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace talvane {

namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                              ...);
using SetHandler = int (*)(ErrorHandler);

std::atomic<bool> gPass{false};
std::mutex gMutex;
std::string gLast;

void onAlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    (void)file;
    (void)line;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    std::string message = std::string(function ? function : "?") + ": " + text;
    if (err != 0) message += " (error " + std::to_string(err) + ")";
    if (gPass.load()) {
        std::fprintf(stderr, "talvane: ALSA: %s\n", message.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    gLast = std::move(message);
}

}  // namespace

void AlsaMessages::quiet() {
    gPass = false;
    static const bool installed = [] {
        // Kept loaded for the life of the process, so the handler stays in place.
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
        return set && set(&onAlsaError) == 0;
    }();
    (void)installed;
}

void AlsaMessages::passThrough() {
    gPass = true;
}

std::string AlsaMessages::lastKept() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gLast;
}

bool AlsaMessages::soundCardPresent() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    // Each card's first line starts with its number; "--- no soundcards ---" when there are none.
    while (std::getline(cards, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] >= '0' && line[first] <= '9') return true;
    }
    return false;
}

}  // namespace talvane
