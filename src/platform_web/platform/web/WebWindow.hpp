// The game's page: the canvas with its WebGL context and renderer, the stage drawn into it, the browser's
// input mapped onto the stage, and the frame loop. The canvas fills the box the page gives it (CSS) at the
// device pixel ratio, so the game is sharp on a phone. Frames come from the browser (requestAnimationFrame
// through emscripten's main loop), thinned to the frame rate (30 by default); a frame calls the per-frame
// callback with the seconds since the last one and redraws only when the stage changed.
// Input: pointer events, so a mouse is touch 0 (hover moves only steer the cursor) and fingers are touches
// 1, 2, ... in order of arrival, several at once; Escape and the browser's back button are the back key.
// Only this layer talks to the browser.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Picture.hpp"
#include "platform/display/PixelRect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/StageLayout.hpp"
#include "platform/display/TouchPhase.hpp"
#include "platform/web/WebGlRenderer.hpp"

namespace talvane {

class StbTextEngine;

class WebWindow {
  public:
    struct Options {
        std::string fontDir;  // holds MiguMix1PR.ttf and MiguMix1PB.ttf; opening fails when they are missing
        // Canvas pixels per CSS pixel at most (0: the device pixel ratio as it is). A phone's screen of three
        // device pixels per CSS pixel is drawn at this density and scaled up by the browser: far fewer pixels
        // to fill a frame.
        double maxPixelRatio = 0;
    };
    using Layout = StageLayout;
    using LayoutFunction = std::function<Layout(int pixelWidth, int pixelHeight)>;
    // Work per frame (the callback and the drawing), for the frame report; times in milliseconds.
    struct FrameStats {
        long frames = 0;     // frames stepped
        long drawn = 0;      // frames that drew
        double workMs = 0;   // total milliseconds in steps and drawing
        double worstMs = 0;  // the slowest frame
        int lastDrawCalls = 0;
        int lastQuads = 0;
    };

    // The one window of the page, on the canvas "#canvas". Null with a readable reason in `error` when the
    // browser has no WebGL or the fonts are missing.
    static std::unique_ptr<WebWindow> open(const Options& options, std::string& error);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    Stage& stage() { return *mStage; }
    const std::shared_ptr<Stage>& stagePointer() const { return mStage; }
    WebGlRenderer& renderer() { return *mRenderer; }
    // Canvas size in pixels.
    int pixelWidth() const { return mPixelW; }
    int pixelHeight() const { return mPixelH; }
    float pixelScale() const { return mScale; }
    PixelRect viewport() const { return mViewport; }
    // Canvas pixels per CSS pixel (the device pixel ratio in force, capped by Options::maxPixelRatio).
    double devicePixelRatio() const { return mDpr; }

    // 0xRRGGBB of the page around the game and of the canvas outside the stage's viewport.
    void setSurroundColor(uint32_t rgb);

    // Applied now and after every resize (fitWidth until set).
    void setLayout(LayoutFunction layout);
    // Called with false when the page is hidden (another tab, the phone locked), true when it shows again.
    void setActivationHandler(std::function<void(bool active)> onActivation);
    // Called when the browser's back button reaches no listener that prevents the default; the page then
    // goes back in the browser's history. Escape without a listener does nothing.
    void setBackKeyFallback(std::function<void()> fallback);
    // Called when the page is being left or hidden: the last moment to save.
    void setPageHideHandler(std::function<void()> onPageHide);
    void setFrameRate(int framesPerSecond);
    int frameRate() const { return mFps; }

    // Starts the frame loop and returns; `onFrame(dt)` then runs once a frame (dt in seconds, at most 0.25).
    void run(std::function<void(double dtSeconds)> onFrame);

    // Stops the frame loop for the page's life (another tab plays the game now): nothing steps or draws.
    void stop();

    // Draws the stage now if it changed (or `force`); true when it drew.
    bool renderNow(bool force = false);
    long framesDrawn() const { return mStats.drawn; }
    const FrameStats& frameStats() const { return mStats; }
    void resetFrameStats() { mStats = {}; }
    // Draws `object` into a picture as WebGlRenderer::renderToPicture describes.
    std::optional<Picture> screenshot(DisplayObject& object, std::string& error);

    // A canvas point (CSS pixels from the canvas's top-left) in stage units.
    Point toStage(double cssX, double cssY) const;
    // A stage point as a point of the page's viewport (CSS pixels from its top-left, where input lands).
    Point toPage(float stageX, float stageY) const;

    // The browser's events, delivered by the page's listeners.
    void onPointer(TouchPhase phase, int id, double cssX, double cssY);
    void onPointerCancel();
    bool onHover(double cssX, double cssY);
    void onWheel(double cssX, double cssY, double dx, double dy);
    void onKey(bool down, int keyCode, bool repeat);
    bool onBrowserBack();
    void onVisibility(bool visible);
    void onPageHide();
    void onResize();
    void onContextLost();
    void onContextRestored();
    void onFrameTick();

  private:
    WebWindow() = default;
    void applyLayout();
    void setActive(bool active);

    std::unique_ptr<WebGlRenderer> mRenderer;
    std::unique_ptr<StbTextEngine> mText;
    std::shared_ptr<Stage> mStage;
    LayoutFunction mLayout;
    std::function<void(bool)> mOnActivation;
    std::function<void()> mBackFallback;
    std::function<void()> mOnPageHide;
    std::function<void(double)> mOnFrame;
    int mContext = 0;
    bool mContextLost = false;
    bool mActive = true;
    int mFps = 30;
    double mLastStep = -1.0;  // ms, page clock
    int mPixelW = 1, mPixelH = 1;
    double mCssW = 1, mCssH = 1, mDpr = 1;
    double mMaxDpr = 0;
    PixelRect mViewport{0, 0, 1, 1};
    float mScale = 1.0f;
    bool mFirstFrameShown = false;
    FrameStats mStats;
};

}  // namespace talvane
