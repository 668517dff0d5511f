// Entry point of every test executable: headless SDL drivers and the sanitizer defaults, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" {
// Leaks inside system libraries that the program cannot free (font configuration, X, D-Bus, GL drivers).
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libX11\nleak:libdbus\nleak:libGLX\nleak:libSDL2\nleak:libasound\n";
}
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}

int main(int argc, char** argv) {
    // Tests never open a window or a sound device unless they ask for one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
