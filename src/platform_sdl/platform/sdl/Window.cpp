// The SDL window, its frame loop, layout and cursor.
#include "platform/sdl/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/sdl/InputMapper.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextEngine.hpp"

// Last: Xlib's macros (None, Status, ...) would clash with names in the headers above.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace talvane {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Set once the X server no longer knows the window (destroyed from outside, e.g. by a window tool).
// Requests that still name it fail with these errors, which must not end the program: it saves and quits.
std::atomic<bool> gX11WindowLost{false};
XErrorHandler gPreviousX11Handler = nullptr;

int onX11Error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        gX11WindowLost = true;
        return 0;
    }
    return gPreviousX11Handler ? gPreviousX11Handler(display, error) : 0;
}

// The X window behind `window`; 0 when it runs on another video driver.
::Window x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}
#endif

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<SdlTextEngine> text;
    std::shared_ptr<Stage> stage;
    InputMapper input;
    LayoutFunction layout;
    std::function<void()> onResized;
    std::function<void(bool)> onActivation;
    std::function<void()> backFallback;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* arrow = nullptr;
    bool handShown = false;
    bool active = true;
    bool quit = false;
    int fps = 30;
    long frames = 0;
    float scale = 1.0f;
    SDL_Rect viewport{0, 0, 0, 0};
    unsigned long x11Window = 0;  // the X window, when on X11

    // True once the window is gone from under the program (it then only saves and quits).
    bool windowLost() const {
#if defined(SDL_VIDEO_DRIVER_X11)
        return gX11WindowLost;
#else
        return false;
#endif
    }

    ~Impl() {
        renderer.reset();
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
        if (sdl) SDL_DestroyRenderer(sdl);
        // A window the X server already destroyed is left to the end of the process: SDL would hide it
        // first and wait for an unmap event that never comes (closing the video subsystem does the same).
        if (windowLost()) return;
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Before SDL's video starts: SDL chains its own handler to this one and puts this one back when it
    // closes the display, where the requests on a destroyed window fail last.
    if (!gPreviousX11Handler) gPreviousX11Handler = XSetErrorHandler(onX11Error);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    int width = std::max(1, options.width), height = std::max(1, options.height);
    SDL_Rect usable{0, 0, 0, 0};
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the window frame; keep the phone's shape.
        const double fit = std::min({1.0, 0.92 * usable.h / height, 0.92 * usable.w / width});
        width = std::max(1, static_cast<int>(std::lround(width * fit)));
        height = std::max(1, static_cast<int>(std::lround(height * fit)));
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    if (!impl->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
            SDL_SetWindowIcon(impl->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    impl->sdl = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->sdl) {
        error = std::string("cannot make the renderer: ") + SDL_GetError();
        return nullptr;
    }
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdl);
    if (!options.fontDir.empty()) {
        impl->text = SdlTextEngine::shared(options.fontDir);
        if (!impl->text->ok()) {
            error = impl->text->lastError();
            return nullptr;
        }
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    impl->x11Window = x11WindowOf(impl->window);
    if (impl->x11Window) {
        // Destruction from outside arrives as the X event DestroyNotify, seen through the system events.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#endif
    impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl->stage = std::make_shared<Stage>(320.0f, 480.0f);
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->applyLayout();
    return w;
}

Stage& Window::stage() {
    return *mImpl->stage;
}
const std::shared_ptr<Stage>& Window::stagePointer() const {
    return mImpl->stage;
}
Renderer& Window::renderer() {
    return *mImpl->renderer;
}
float Window::pixelScale() const {
    return mImpl->scale;
}
PixelRect Window::viewport() const {
    return {mImpl->viewport.x, mImpl->viewport.y, mImpl->viewport.w, mImpl->viewport.h};
}
long Window::framesDrawn() const {
    return mImpl->frames;
}
int Window::frameRate() const {
    return mImpl->fps;
}
void Window::setFrameRate(int framesPerSecond) {
    mImpl->fps = std::clamp(framesPerSecond, 1, 240);
}
void Window::setResizeHandler(std::function<void()> onResized) {
    mImpl->onResized = std::move(onResized);
}
void Window::setActivationHandler(std::function<void(bool)> f) {
    mImpl->onActivation = std::move(f);
}
void Window::setBackKeyFallback(std::function<void()> f) {
    mImpl->backFallback = std::move(f);
}
void Window::requestQuit() {
    mImpl->quit = true;
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mImpl->sdl, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mImpl->sdl, &w, &h);
    return h;
}

void Window::setLayout(LayoutFunction layout) {
    mImpl->layout = std::move(layout);
    applyLayout();
}

void Window::applyLayout() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(mImpl->sdl, &pw, &ph);
    SDL_GetWindowSize(mImpl->window, &ww, &wh);
    const Layout l = mImpl->layout ? mImpl->layout(pw, ph) : fitWidth(pw, ph);
    mImpl->viewport = {l.viewport.x, l.viewport.y, std::max(1, l.viewport.width),
                       std::max(1, l.viewport.height)};
    mImpl->scale = l.stageWidth > 0 ? mImpl->viewport.w / l.stageWidth : 1.0f;
    mImpl->renderer->setViewport(mImpl->viewport, mImpl->scale);
    if (mImpl->text) mImpl->text->setPixelScale(mImpl->scale);
    mImpl->input.setMapping(ww > 0 ? static_cast<float>(pw) / ww : 1.0f,
                            wh > 0 ? static_cast<float>(ph) / wh : 1.0f, mImpl->viewport, mImpl->scale);
    mImpl->stage->setStageSize(l.stageWidth, l.stageHeight);
    mImpl->stage->setNeedsRedraw();
    if (mImpl->onResized) mImpl->onResized();
}

bool Window::renderNow(bool force) {
    if (mImpl->windowLost()) return false;
    if (!mImpl->renderer->renderStage(*mImpl->stage, force)) return false;
    SDL_RenderPresent(mImpl->sdl);
    ++mImpl->frames;
    return true;
}

std::optional<Picture> Window::screenshot(DisplayObject& object, std::string& error) {
    return mImpl->renderer->renderToPicture(object, error);
}

int Window::run(const std::function<void(double)>& onFrame) {
    Impl& m = *mImpl;
    m.quit = false;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 next = last;
    const auto setActive = [&](bool on) {
        if (on == m.active) return;
        m.active = on;
        if (!on) m.stage->cancelTouches();
        if (m.onActivation) m.onActivation(on);
        if (on) m.stage->setNeedsRedraw();
    };
    bool hadFocus = false;
    while (!m.quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                m.quit = true;
            } else if (e.type == SDL_SYSWMEVENT) {
#if defined(SDL_VIDEO_DRIVER_X11)
                const SDL_SysWMmsg* msg = e.syswm.msg;
                if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify &&
                    msg->msg.x11.event.xdestroywindow.window == m.x11Window) {
                    gX11WindowLost = true;
                }
#endif
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        applyLayout();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        m.stage->setNeedsRedraw();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setActive(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        setActive(true);
                        break;
                    // Losing the keyboard focus is a deactivation too, once the window has had it.
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        hadFocus = true;
                        setActive(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (hadFocus) setActive(false);
                        break;
                    default:
                        break;
                }
            } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                setActive(false);
            } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                setActive(true);
            } else {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m.window, &ww, &wh);
                m.input.handle(e, *m.stage, ww, wh, m.backFallback);
                if (m.input.handCursor() != m.handShown) {
                    m.handShown = m.input.handCursor();
                    SDL_SetCursor(m.handShown ? m.hand : m.arrow);
                }
            }
        }
        if (m.windowLost()) m.quit = true;
        if (m.quit) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(0.25, static_cast<double>(now - last) / freq);
        last = now;
        if (onFrame) onFrame(dt);
        if (m.active) renderNow();
        // Sleep until the next frame is due; a late frame starts the schedule afresh.
        const Uint64 period = freq / static_cast<Uint64>(m.fps);
        next += period;
        const Uint64 after = SDL_GetPerformanceCounter();
        if (next > after) {
            const auto waitMs = static_cast<Uint32>((next - after) * 1000 / freq);
            if (waitMs > 0) SDL_Delay(waitMs);
        } else {
            next = after;
        }
    }
    return 0;
}

}  // namespace talvane
