// The game window: an SDL window with its renderer (the software renderer unless asked otherwise), the
// stage drawn into it, input mapped onto the stage, the hand cursor, and the frame loop. The loop runs at
// the frame rate (30 by default), calls the per-frame callback with the seconds since the last frame, and
// redraws only when the stage changed. No SDL type appears in this header.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Picture.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/PixelRect.hpp"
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
        std::string fontDir;  // holds MiguMix1PR.ttf and MiguMix1PB.ttf; opening fails when they are missing
        std::string iconPath;  // PNG shown as the window's icon; none when empty or unreadable
        // Shrinks the window, keeping its shape, when it would not fit the display's usable area.
        bool fitToDisplay = true;
    };
    using Layout = StageLayout;
    using LayoutFunction = std::function<Layout(int pixelWidth, int pixelHeight)>;

    // Null with a readable reason in `error` when SDL cannot make the window or renderer.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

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
    void setFrameRate(int framesPerSecond);
    int frameRate() const;

    // Runs until requestQuit() or the window closes; each frame handles input, calls `onFrame(dt)` and
    // redraws when the stage changed. `dt` is in seconds (capped at 0.25 after a stall). Returns 0.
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
    std::unique_ptr<Impl> mImpl;
};

}  // namespace talvane
