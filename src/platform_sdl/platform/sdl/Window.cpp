// The SDL window, its frame loop, layout and cursor.
#include "platform/sdl/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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
    std::function<void(Shortcut)> onShortcut;
    bool fullscreen = false;
    // Out of fullscreen, kept up to date while windowed: the frame's position (where a window manager
    // puts a new window asked for at that point) and the drawing area's size.
    SDL_Rect windowed{0, 0, 0, 0};

    void noteWindowedPosition() {
        int x = 0, y = 0, top = 0, left = 0;
        SDL_GetWindowPosition(window, &x, &y);
        if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        windowed.x = x - left;
        windowed.y = y - top;
    }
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
    // TALVANE_TRACE_FRAMES names a file that gets one line per presented frame of the loop: milliseconds
    // since the window opened, the main thread's CPU time for the frame (input, update, drawing and
    // presenting) and for its drawing and presenting alone, in microseconds. Null when not tracing.
    std::FILE* frameLog = nullptr;
    Uint64 openedAt = 0;

    // True once the window is gone from under the program (it then only saves and quits).
    bool windowLost() const {
#if defined(SDL_VIDEO_DRIVER_X11)
        return gX11WindowLost;
#else
        return false;
#endif
    }

    ~Impl() {
        if (frameLog) std::fclose(frameLog);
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

namespace {

constexpr const char* NO_DISPLAY = "no display: set DISPLAY or run under a desktop session";

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::vector<PixelRect> usableDisplays() {
    std::vector<PixelRect> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// The calling thread's CPU time, microseconds.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

int overlap(int a0, int aLen, int b0, int bLen) {
    return std::max(0, std::min(a0 + aLen, b0 + bLen) - std::max(a0, b0));
}

}  // namespace

bool Window::displayReachable(std::string& error) {
    if (envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return true;
    error = NO_DISPLAY;
    return false;
}

Window::Placement Window::place(const Placement& wanted, const std::vector<PixelRect>& displays,
                                bool shrink) {
    Placement p = wanted;
    p.width = std::max(1, p.width);
    p.height = std::max(1, p.height);
    if (displays.empty()) return p;
    // The display the window is on: the one it overlaps most; the first when its position is dropped.
    std::size_t on = 0;
    if (p.x && p.y) {
        long best = -1;
        for (std::size_t i = 0; i < displays.size(); ++i) {
            const PixelRect& d = displays[i];
            const int ox = overlap(*p.x, p.width, d.x, d.width), oy = overlap(*p.y, p.height, d.y, d.height);
            const bool visible =
                ox >= std::min(MIN_VISIBLE_X, p.width) && oy >= std::min(MIN_VISIBLE_Y, p.height);
            if (visible && static_cast<long>(ox) * oy > best) {
                best = static_cast<long>(ox) * oy;
                on = i;
            }
        }
        if (best < 0) p.x = p.y = std::nullopt;
    }
    if (!shrink) return p;
    const PixelRect& d = displays[on];
    // Leave room for the window frame; keep the phone's shape.
    const double fit = std::min({1.0, 0.92 * d.height / p.height, 0.92 * d.width / p.width});
    if (fit >= 1.0) return p;
    p.width = std::max(1, static_cast<int>(std::lround(p.width * fit)));
    p.height = std::max(1, static_cast<int>(std::lround(p.height * fit)));
    if (p.x && p.y) {
        p.x = std::clamp(*p.x, d.x, d.x + d.width - p.width);
        p.y = std::clamp(*p.y, d.y, d.y + d.height - p.height);
    }
    return p;
}

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    if (!displayReachable(error)) return nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    // Before SDL's video starts: SDL chains its own handler to this one and puts this one back when it
    // closes the display, where the requests on a destroyed window fail last.
    if (!gPreviousX11Handler) gPreviousX11Handler = XSetErrorHandler(onX11Error);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; only a caller that names one gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !envSet("SDL_VIDEODRIVER") &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = NO_DISPLAY;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    Placement wanted;
    wanted.width = options.width;
    wanted.height = options.height;
    if (options.x && options.y) {
        wanted.x = options.x;
        wanted.y = options.y;
    }
    const Placement p = place(wanted, usableDisplays(), options.fitToDisplay);
    const int x = p.x ? *p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = p.y ? *p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    impl->window = SDL_CreateWindow(options.title.c_str(), x, y, p.width, p.height, flags);
    if (!impl->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    impl->noteWindowedPosition();
    SDL_GetWindowSize(impl->window, &impl->windowed.w, &impl->windowed.h);
    if (!options.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
            SDL_SetWindowIcon(impl->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    // The software renderer draws into the window's own framebuffer (MIT-SHM on X11). Left to itself SDL
    // first opens a hidden OpenGL window to see whether a GL-backed framebuffer would be faster: a few
    // hundred milliseconds and the GL driver's libraries in memory, for a window this game never uses.
    // The environment variable SDL_FRAMEBUFFER_ACCELERATION still decides where it is set.
    if (options.renderDriver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    if (const char* log = std::getenv("TALVANE_TRACE_FRAMES"); log && *log)
        impl->frameLog = std::fopen(log, "w");
    impl->openedAt = SDL_GetPerformanceCounter();
    impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl->stage = std::make_shared<Stage>(320.0f, 480.0f);
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    if (options.fullscreen) w->setFullscreen(true);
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
void Window::setShortcutHandler(std::function<void(Shortcut)> f) {
    mImpl->onShortcut = std::move(f);
}

void Window::setFullscreen(bool on) {
    if (on == mImpl->fullscreen) return;
    if (on) {
        mImpl->noteWindowedPosition();
        SDL_GetWindowSize(mImpl->window, &mImpl->windowed.w, &mImpl->windowed.h);
    }
    if (SDL_SetWindowFullscreen(mImpl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    mImpl->fullscreen = on;
    if (!on) {
        // Some window managers leave the window at the display's size.
        SDL_SetWindowSize(mImpl->window, mImpl->windowed.w, mImpl->windowed.h);
    }
    // The size may change at once or with a later event; lay out for what it is now, and again then.
    applyLayout();
}

bool Window::isFullscreen() const {
    return mImpl->fullscreen;
}

Window::Placement Window::windowedPlacement() const {
    Placement p;
    const SDL_Rect& r = mImpl->windowed;
    p.x = r.x;
    p.y = r.y;
    p.width = r.w;
    p.height = r.h;
    return p;
}

bool Window::pressKey(const std::string& chord) {
    std::string name = chord;
    Uint16 mod = KMOD_NONE;
    for (;;) {
        const auto plus = name.find('+');
        if (plus == std::string::npos || plus + 1 == name.size()) break;
        std::string m = name.substr(0, plus);
        for (char& c : m)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (m == "ctrl") {
            mod |= KMOD_LCTRL;
        } else if (m == "alt") {
            mod |= KMOD_LALT;
        } else if (m == "shift") {
            mod |= KMOD_LSHIFT;
        } else {
            return false;
        }
        name = name.substr(plus + 1);
    }
    const SDL_Keycode key = name == "back" ? SDLK_ESCAPE : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(mImpl->window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    if (SDL_PushEvent(&e) < 0) return false;
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return SDL_PushEvent(&e) >= 0;
}

bool Window::handleDesktopKey(const void* event) {
    const SDL_KeyboardEvent& k = *static_cast<const SDL_KeyboardEvent*>(event);
    const SDL_Keycode key = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    const bool ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0, shift = (mod & KMOD_SHIFT) != 0;
    const bool plain = !ctrl && !alt && !shift;
    const bool toggle = (key == SDLK_F11 && plain) ||
                        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt && !ctrl && !shift);
    const bool quit = key == SDLK_q && ctrl && !alt;
    const bool newGame = key == SDLK_n && ctrl && !alt && !shift;
    const bool help = key == SDLK_F1 && plain;
    if (!toggle && !quit && !newGame && !help) return false;
    // The release of a handled key is swallowed with its press; repeats do nothing.
    if (k.type != SDL_KEYDOWN || k.repeat) return true;
    if (toggle) {
        setFullscreen(!mImpl->fullscreen);
    } else if (quit) {
        mImpl->quit = true;
    } else if (mImpl->onShortcut) {
        mImpl->onShortcut(newGame ? Shortcut::NewGame : Shortcut::Help);
    }
    return true;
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
        const double cpuAtStart = m.frameLog ? threadCpuMicros() : 0.0;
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
                        if (!m.fullscreen) SDL_GetWindowSize(m.window, &m.windowed.w, &m.windowed.h);
                        applyLayout();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        if (!m.fullscreen) m.noteWindowedPosition();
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
            } else if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && handleDesktopKey(&e.key)) {
                continue;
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
        const double cpuBeforeDrawing = m.frameLog ? threadCpuMicros() : 0.0;
        if (m.active && renderNow() && m.frameLog) {
            const double sinceOpen =
                static_cast<double>(SDL_GetPerformanceCounter() - m.openedAt) * 1000.0 / freq;
            std::fprintf(m.frameLog, "%.1f %.0f %.0f\n", sinceOpen, threadCpuMicros() - cpuAtStart,
                         threadCpuMicros() - cpuBeforeDrawing);
        }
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
