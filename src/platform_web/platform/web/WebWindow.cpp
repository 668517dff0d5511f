// The canvas, its WebGL context, the page's listeners and the frame loop.
#include "platform/web/WebWindow.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/display/KeyboardEvent.hpp"
#include "platform/web/StbTextEngine.hpp"

// The page side, in js/WebWindow.js.
extern "C" {
void talvane_web_listen(void);
double talvane_web_css_width(void);
double talvane_web_css_height(void);
double talvane_web_css_origin(int which);
void talvane_web_page_color(int rgb);
void talvane_web_first_frame(void);
}

namespace talvane {

namespace {

// The window that the exported entry points deliver to. It is null until open has succeeded and
// again after the destructor; meanwhile those entry points do nothing or answer 0.
WebWindow* gWindow = nullptr;

void frameTick(void* user) {
    static_cast<WebWindow*>(user)->onFrameTick();
}

}  // namespace

std::unique_ptr<WebWindow> WebWindow::open(const Options& options, std::string& error) {
    if (gWindow) {
        error = "the page has a window already";
        return nullptr;
    }
    std::unique_ptr<WebWindow> w(new WebWindow());
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    // Multisampling smooths the edges of turned cards at low densities; at two device pixels per CSS pixel
    // and more the edges are fine without it, and its cost (every pixel stored several times, then
    // resolved) is what holds the frame rate back on a phone's screen.
    double density = emscripten_get_device_pixel_ratio();
    if (options.maxPixelRatio > 0) density = std::min(density, options.maxPixelRatio);
    attrs.antialias = density < 2.0 ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    attrs.majorVersion = 2;
    bool webgl2 = true;
    w->mContext = emscripten_webgl_create_context("#canvas", &attrs);
    if (w->mContext <= 0) {
        attrs.majorVersion = 1;
        webgl2 = false;
        w->mContext = emscripten_webgl_create_context("#canvas", &attrs);
    }
    if (w->mContext <= 0) {
        error = "this browser cannot draw with WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(w->mContext);
    w->mRenderer = WebGlRenderer::create(webgl2, error);
    if (!w->mRenderer) return nullptr;
    w->mText = std::make_unique<StbTextEngine>(options.fontDir);
    if (!w->mText->ok()) {
        error = w->mText->lastError();
        return nullptr;
    }
    w->mMaxDpr = options.maxPixelRatio;
    w->mStage = std::make_shared<Stage>(320.0f, 480.0f);
    gWindow = w.get();
    talvane_web_listen();
    w->applyLayout();
    return w;
}

WebWindow::~WebWindow() {
    // A window whose open failed was never registered and has no loop to cancel. For the
    // registered one the loop must end here, since it holds a raw pointer to this object.
    if (gWindow == this) {
        emscripten_cancel_main_loop();
        gWindow = nullptr;
    }
    // The renderer goes while its context still exists; the context is destroyed last.
    mText.reset();
    mRenderer.reset();
    if (mContext > 0) emscripten_webgl_destroy_context(mContext);
}

void WebWindow::setSurroundColor(uint32_t rgb) {
    mRenderer->setSurroundColor(rgb);
    talvane_web_page_color(static_cast<int>(rgb & 0xFFFFFF));
    // The colour is not part of the stage, so without this mark an unchanged stage would be
    // skipped and the old surround would stay on the canvas.
    mStage->setNeedsRedraw();
}

void WebWindow::setLayout(LayoutFunction layout) {
    mLayout = std::move(layout);
    applyLayout();
}
void WebWindow::setActivationHandler(std::function<void(bool)> f) {
    mOnActivation = std::move(f);
}
void WebWindow::setBackKeyFallback(std::function<void()> f) {
    mBackFallback = std::move(f);
}
void WebWindow::setPageHideHandler(std::function<void()> f) {
    mOnPageHide = std::move(f);
}
void WebWindow::setFrameRate(int framesPerSecond) {
    // The lower bound keeps the interval 1000 / mFps finite and positive.
    mFps = std::clamp(framesPerSecond, 1, 240);
}

void WebWindow::applyLayout() {
    mDpr = std::max(0.5, emscripten_get_device_pixel_ratio());
    if (mMaxDpr > 0) mDpr = std::min(mDpr, std::max(0.5, mMaxDpr));
    mCssW = std::max(1.0, talvane_web_css_width());
    mCssH = std::max(1.0, talvane_web_css_height());
    mPixelW = std::max(1, static_cast<int>(std::lround(mCssW * mDpr)));
    mPixelH = std::max(1, static_cast<int>(std::lround(mCssH * mDpr)));
    emscripten_set_canvas_element_size("#canvas", mPixelW, mPixelH);
    const Layout l = mLayout ? mLayout(mPixelW, mPixelH) : StageLayout::fitWidth(mPixelW, mPixelH);
    mViewport = {l.viewport.x, l.viewport.y, std::max(1, l.viewport.width), std::max(1, l.viewport.height)};
    mScale = l.stageWidth > 0 ? mViewport.width / l.stageWidth : 1.0f;
    mRenderer->setOutputSize(mPixelW, mPixelH);
    mRenderer->setViewport(mViewport, mScale);
    mText->setPixelScale(mScale);
    mStage->setStageSize(l.stageWidth, l.stageHeight);
    mStage->setNeedsRedraw();
}

Point WebWindow::toStage(double cssX, double cssY) const {
    // Uses the real ratio of pixels to CSS size instead of mDpr, because the pixel size was
    // rounded and mDpr may be slightly off. With 1080 pixels over 360 CSS units, a viewport at x 0
    // and scale 3.375, CSS x 180 becomes pixel 540 and stage x 160.
    const double px = cssX * mPixelW / mCssW, py = cssY * mPixelH / mCssH;
    return {static_cast<float>((px - mViewport.x) / mScale), static_cast<float>((py - mViewport.y) / mScale)};
}

Point WebWindow::toPage(float stageX, float stageY) const {
    const double px = mViewport.x + stageX * mScale, py = mViewport.y + stageY * mScale;
    // The canvas origin is added here, whereas toStage expects points relative to the canvas;
    // feeding this result back into toStage is right only when the canvas sits at the page's
    // origin.
    return {static_cast<float>(talvane_web_css_origin(0) + px * mCssW / mPixelW),
            static_cast<float>(talvane_web_css_origin(1) + py * mCssH / mPixelH)};
}

void WebWindow::run(std::function<void(double)> onFrame) {
    mOnFrame = std::move(onFrame);
    // Every display refresh (requestAnimationFrame); onFrameTick thins them to the frame rate.
    emscripten_set_main_loop_arg(frameTick, this, 0, 0);
}

void WebWindow::stop() {
    emscripten_cancel_main_loop();
    mStage->cancelTouches();
}

// The 4 ms of slack absorbs jitter in the refresh times. At 30 frames per second the threshold is
// about 29.3 ms: on a 60 Hz display the tick after 16.7 ms is skipped and the one after 33.3 ms
// steps, even if it comes a little early.
void WebWindow::onFrameTick() {
    const double now = emscripten_get_now();
    // Negative means no step yet, or none since the page came back. Pretending that the last step
    // was one interval ago makes this tick step at once with a normal dt, leaving out the time
    // spent hidden.
    if (mLastStep < 0) mLastStep = now - 1000.0 / mFps;
    // Steps at the frame rate: a display refresh that comes early (60 Hz or more) is skipped.
    if (now - mLastStep < 1000.0 / mFps - 4.0) return;
    const double dt = std::min(0.25, (now - mLastStep) / 1000.0);
    mLastStep = now;
    if (mOnFrame) mOnFrame(dt);
    // Drawn after the callback, so its changes show in the same frame. The callback itself still
    // runs while the page is inactive or the context is lost.
    if (mActive && !mContextLost) renderNow();
    const double work = emscripten_get_now() - now;
    ++mStats.frames;
    mStats.workMs += work;
    mStats.worstMs = std::max(mStats.worstMs, work);
}

bool WebWindow::renderNow(bool force) {
    if (mContextLost) return false;
    if (!mRenderer->renderStage(*mStage, force)) return false;
    ++mStats.drawn;
    mStats.lastDrawCalls = mRenderer->drawCalls();
    mStats.lastQuads = mRenderer->quads();
    // Reported once, at the first real drawing, whether that came from the loop or from a direct
    // call.
    if (!mFirstFrameShown) {
        mFirstFrameShown = true;
        talvane_web_first_frame();
    }
    return true;
}

std::optional<Picture> WebWindow::screenshot(DisplayObject& object, std::string& error) {
    if (mContextLost) {
        error = "the WebGL context is lost";
        return std::nullopt;
    }
    return mRenderer->renderToPicture(object, error);
}

void WebWindow::setActive(bool active) {
    if (active == mActive) return;
    mActive = active;
    // Touches end before the handler hears of the change, since their release may never reach a
    // hidden page.
    if (!active) mStage->cancelTouches();
    if (mOnActivation) mOnActivation(active);
    if (active) {
        mLastStep = -1.0;
        mStage->setNeedsRedraw();
    }
}

void WebWindow::onPointer(TouchPhase phase, int id, double cssX, double cssY) {
    const Point p = toStage(cssX, cssY);
    mStage->handleTouch(id, phase, p.x, p.y);
}

void WebWindow::onPointerCancel() {
    mStage->cancelTouches();
}

bool WebWindow::onHover(double cssX, double cssY) {
    const Point p = toStage(cssX, cssY);
    return mStage->wantsHandCursor(p.x, p.y);
}

void WebWindow::onWheel(double cssX, double cssY, double dx, double dy) {
    const Point p = toStage(cssX, cssY);
    mStage->handleWheel(p.x, p.y, static_cast<float>(dx), static_cast<float>(dy));
}

void WebWindow::onKey(bool down, int keyCode, bool /*repeat*/) {
    // The page side passes a negative code for the back key; other codes go through unchanged.
    const int code = keyCode < 0 ? KeyboardEvent::BACK : keyCode;
    mStage->dispatchKey(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, code);
}

bool WebWindow::onBrowserBack() {
    const bool down = mStage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK);
    // Kept in its own variable so that KEY_UP is sent even when KEY_DOWN was handled; joining the
    // calls with || would skip it.
    const bool up = mStage->dispatchKey(KeyboardEvent::KEY_UP, KeyboardEvent::BACK);
    if (down || up) return true;
    if (mBackFallback) mBackFallback();
    return false;
}

void WebWindow::onVisibility(bool visible) {
    // Runs before the activation handler, and on every hidden report. onPageHide can call the same
    // handler again, so it must bear repeated calls.
    if (!visible && mOnPageHide) mOnPageHide();
    setActive(visible);
}

void WebWindow::onPageHide() {
    if (mOnPageHide) mOnPageHide();
}

void WebWindow::onResize() {
    applyLayout();
}

void WebWindow::onContextLost() {
    // Only stops the drawing; the renderer and its records stay until the context returns.
    mContextLost = true;
}

void WebWindow::onContextRestored() {
    std::string error;
    // The renderer rebuilds in the current context, so this comes first. If the rebuild fails,
    // mContextLost stays set and nothing is drawn.
    emscripten_webgl_make_context_current(mContext);
    if (!mRenderer->contextRestored(error)) {
        emscripten_log(EM_LOG_ERROR, "talvane: %s", error.c_str());
        return;
    }
    mContextLost = false;
    // Hands the sizes to the renderer again and marks the stage, which may not have changed, for
    // redrawing.
    applyLayout();
}

}  // namespace talvane

// The entry points of the page's listeners.
extern "C" {
EMSCRIPTEN_KEEPALIVE void talvane_web_pointer(int phase, int id, double x, double y) {
    using talvane::TouchPhase;
    if (!talvane::gWindow) return;
    // Any phase other than 0 and 1 ends the touch.
    const TouchPhase p = phase == 0 ? TouchPhase::Began : phase == 1 ? TouchPhase::Moved : TouchPhase::Ended;
    talvane::gWindow->onPointer(p, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void talvane_web_pointer_cancel() {
    if (talvane::gWindow) talvane::gWindow->onPointerCancel();
}
EMSCRIPTEN_KEEPALIVE int talvane_web_hover(double x, double y) {
    return talvane::gWindow && talvane::gWindow->onHover(x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void talvane_web_wheel(double x, double y, double dx, double dy) {
    if (talvane::gWindow) talvane::gWindow->onWheel(x, y, dx, dy);
}
EMSCRIPTEN_KEEPALIVE void talvane_web_key(int down, int code, int repeat) {
    if (talvane::gWindow) talvane::gWindow->onKey(down != 0, code, repeat != 0);
}
// Answers 1 when a listener took the key, and 0 when the fallback had its turn or there is no
// window.
EMSCRIPTEN_KEEPALIVE int talvane_web_back() {
    return talvane::gWindow && talvane::gWindow->onBrowserBack() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void talvane_web_visibility(int visible) {
    if (talvane::gWindow) talvane::gWindow->onVisibility(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void talvane_web_pagehide() {
    if (talvane::gWindow) talvane::gWindow->onPageHide();
}
EMSCRIPTEN_KEEPALIVE void talvane_web_resize() {
    if (talvane::gWindow) talvane::gWindow->onResize();
}
EMSCRIPTEN_KEEPALIVE void talvane_web_context(int restored) {
    if (!talvane::gWindow) return;
    if (restored) {
        talvane::gWindow->onContextRestored();
    } else {
        talvane::gWindow->onContextLost();
    }
}
}
