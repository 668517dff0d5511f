// The game window: an SDL window with its renderer (the software renderer unless asked otherwise), the
// stage drawn into it, input mapped onto the stage, the hand cursor, and the frame loop. The loop runs at
// the frame rate (30 by default), calls the per-frame callback with the seconds since the last frame, and
// redraws only when the stage changed. The desktop keys are the window's: F11 and Alt+Enter toggle fullscreen
// (the layout is redone as for a resize), Ctrl+Q quits as closing the window does, and Ctrl+N and F1 go to
// the shortcut handler; other keys reach the stage. No SDL type appears in this header.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Picture.hpp"
#include "platform/display/PixelRect.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/StageLayout.hpp"

namespace talvane {

class Window {
  public:
    struct Options {
        std::string title = "Talvane";
        int width = 432;  // window size in window coordinates
        int height = 768;
        bool resizable = true;
        // "software" (default), or an SDL render driver name such as "opengl"; empty lets SDL choose.
        std::string renderDriver = "software";
        bool hidden = false;
        std::string fontDir;   // holds MiguMix1PR.ttf and MiguMix1PB.ttf; opening fails when they are missing
        std::string iconPath;  // PNG shown as the window's icon; none when empty or unreadable
        // Shrinks the window, keeping its shape, when it would not fit the display's usable area.
        bool fitToDisplay = true;
        // Top-left corner in desktop coordinates; centred when absent or when it lies off every display.
        std::optional<int> x, y;
        bool fullscreen = false;  // fills its display (the desktop's mode, no mode change)
    };
    // Where a window wants to go on the desktop, and where it went.
    struct Placement {
        std::optional<int> x, y;  // top-left corner; none: centred on the first display
        int width = 432;
        int height = 768;
        bool operator==(const Placement&) const = default;
    };
    // Keys that the window passes on rather than handling itself.
    enum class Shortcut { NewGame, Help };
    using Layout = StageLayout;
    using LayoutFunction = std::function<Layout(int pixelWidth, int pixelHeight)>;

    // Null with a readable reason in `error` when SDL cannot make the window or renderer.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with "no display: ..." in `error` when no display is reachable: neither DISPLAY nor
    // WAYLAND_DISPLAY is set and no video driver was asked for by SDL_VIDEODRIVER (the offscreen driver of
    // the tests must be named).
    static bool displayReachable(std::string& error);

    // `wanted` on the displays of the given usable areas (the first is the primary): a position whose
    // window overlaps no display by at least MIN_VISIBLE_X x MIN_VISIBLE_Y pixels is dropped; with
    // `shrink`, a window larger than 92% of its display is made smaller, keeping its shape, and moved
    // inside it. No display: `wanted` as it is.
    static Placement place(const Placement& wanted, const std::vector<PixelRect>& displays, bool shrink);
    static constexpr int MIN_VISIBLE_X = 64;
    static constexpr int MIN_VISIBLE_Y = 32;

    static Layout fitWidth(int pixelWidth, int pixelHeight, float stageWidth = 320.0f) {
        return StageLayout::fitWidth(pixelWidth, pixelHeight, stageWidth);
    }

    Stage& stage();
    const std::shared_ptr<Stage>& stagePointer() const;
    Renderer& renderer();
    // Output size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float pixelScale() const;
    PixelRect viewport() const;

    // Applied now and after every resize (fitWidth until set). `onResized` runs after each application.
    void setLayout(LayoutFunction layout);
    void setResizeHandler(std::function<void()> onResized);
    // Called with false when the app goes to the background or is minimised, true when it returns.
    void setActivationHandler(std::function<void(bool active)> onActivation);
    // Called when a back key (Escape) reaches no listener that prevents the default. Default: nothing.
    void setBackKeyFallback(std::function<void()> fallback);
    // Called on Ctrl+N and F1. Default: nothing.
    void setShortcutHandler(std::function<void(Shortcut)> onShortcut);

    void setFullscreen(bool on);
    bool isFullscreen() const;
    // The window's last place out of fullscreen (what a new start should reopen): its frame's top-left
    // corner in desktop coordinates and its drawing area's size.
    Placement windowedPlacement() const;

    // Queues a key press and release as if typed: "back" (Escape), or SDL key names with "ctrl+", "alt+"
    // and "shift+" in front ("f11", "alt+return", "ctrl+q"). False when the name is unknown.
    bool pressKey(const std::string& chord);
    void setFrameRate(int framesPerSecond);
    int frameRate() const;

    // Runs until requestQuit() or the window closes; each frame handles input, calls `onFrame(dt)` and
    // redraws when the stage changed. `dt` is in seconds (capped at 0.25 after a stall). Returns 0. With
    // TALVANE_TRACE_FRAMES naming a file, each presented frame writes a line there: milliseconds since the
    // window opened, the main thread's CPU microseconds for the frame, and for its drawing and presenting.
    int run(const std::function<void(double dtSeconds)>& onFrame);
    void requestQuit();

    // Draws the stage now if it changed (or `force`) and presents it; true when it drew.
    bool renderNow(bool force = false);
    // Frames drawn and presented since the window opened.
    long framesDrawn() const;
    // Draws `object` into a picture as Renderer::renderToPicture describes.
    std::optional<Picture> screenshot(DisplayObject& object, std::string& error);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void applyLayout();
    // Handles the window's own keys; true when the event was one of them.
    bool handleDesktopKey(const void* sdlKeyEvent);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace talvane
