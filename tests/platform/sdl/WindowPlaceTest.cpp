// Where a window reopens: a remembered position off every display is dropped, and a window too large for
// its display shrinks, keeping its shape, and moves inside it.
#include <gtest/gtest.h>

#include "platform/sdl/Window.hpp"

namespace talvane {
namespace {

using P = Window::Placement;

// Window::place works on plain rectangles, so no real display is needed. The displays cover
// 0..1920 by 0..1080 and 1920..3200 by 200..920. An expected position of nullopt means the wanted
// one was dropped, while the size is still kept or shrunk.
TEST(WindowPlaceTest, PositionsOffEveryDisplayAreDroppedAndOversizeShrinksToFit) {
    // Two displays side by side; the second is smaller and lower.
    const std::vector<PixelRect> displays = {{0, 0, 1920, 1080}, {1920, 200, 1280, 720}};
    struct Case {
        const char* what;
        P wanted;
        bool shrink;
        P expected;
    };
    // The limit is 92% of the display's height, and width follows in proportion. On the second
    // display that is 662.4, so 432 x 768 becomes 373 x 662, and the lowest top edge that fits is
    // 920 - 662 = 258. Without a position the first display counts: 993.6 high turns 1000 x 2000
    // into 497 x 994.
    const Case cases[] = {
        {"fits where it was", {100, 50, 432, 768}, true, {100, 50, 432, 768}},
        {"on the second display", {2000, 250, 400, 600}, true, {2000, 250, 400, 600}},
        {"left of every display", {-3000, 50, 432, 768}, true, {std::nullopt, std::nullopt, 432, 768}},
        {"below every display", {100, 5000, 432, 768}, true, {std::nullopt, std::nullopt, 432, 768}},
        {"mostly on the second: shrunk and moved inside it",
         {1900, 500, 432, 768},
         true,
         {1920, 258, 373, 662}},
        {"only 10 px in view", {1910, 1070, 432, 768}, true, {std::nullopt, std::nullopt, 432, 768}},
        {"too tall for its display: 92% of 720 high", {2000, 250, 432, 768}, true, {2000, 250, 373, 662}},
        {"too tall, moved inside", {3000, 800, 864, 1536}, true, {2827, 258, 373, 662}},
        {"too tall, centred",
         {std::nullopt, std::nullopt, 1000, 2000},
         true,
         {std::nullopt, std::nullopt, 497, 994}},
        {"no shrink asked",
         {std::nullopt, std::nullopt, 1000, 2000},
         false,
         {std::nullopt, std::nullopt, 1000, 2000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Window::place(c.wanted, displays, c.shrink), c.expected) << c.what;
    // With an empty display list there is nothing to judge by, so even x = -3000 comes back
    // unchanged.
    EXPECT_EQ(Window::place({-3000, 0, 432, 768}, {}, true), (P{-3000, 0, 432, 768})) << "no display known";
}

TEST(WindowPlaceTest, NoDisplayIsReachableWithoutDisplayVariablesUnlessADriverIsNamed) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        // The value is copied into a string because the pointer from getenv may not outlive the
        // unsetenv that follows.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    std::string error;
    EXPECT_FALSE(Window::displayReachable(error));
    EXPECT_EQ(error, "no display: set DISPLAY or run under a desktop session");
    Window::Options options;
    // Opening a window has to fail with the same message as the check alone.
    EXPECT_FALSE(Window::open(options, error));
    EXPECT_EQ(error, "no display: set DISPLAY or run under a desktop session");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // Only SDL_VIDEODRIVER begins with S and takes a driver name; the other two take a display
        // name. Each is unset again before the next, which shows that any one of them is enough.
        setenv(name, name[0] == 'S' ? "offscreen" : ":0", 1);
        EXPECT_TRUE(Window::displayReachable(error)) << name;
        unsetenv(name);
    }
    // Variables that were not set before stay unset. The checks above are EXPECTs, which carry on
    // after a failure, so this restore is still reached.
    for (const Saved& s : saved) {
        if (s.value) setenv(s.name, s.value->c_str(), 1);
    }
}

}  // namespace
}  // namespace talvane
