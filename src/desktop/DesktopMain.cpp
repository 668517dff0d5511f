// talvane: the desktop game. Reads the flags (and the script, when given) before any window opens, stops
// when there is no display, points the stores at the user's data folder, installs the catalogue of the
// desktop's language, opens the portrait window where it was last time and runs the frame loop until the
// window closes, Ctrl+Q or the script quits; then keeps the game in progress and the window's place.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Config.hpp"
#include "EmbeddedAssets.hpp"
#include "Main.hpp"
#include "common/Common.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/DesktopShortcuts.hpp"
#include "desktop/FontFolder.hpp"
#include "desktop/Script.hpp"
#include "desktop/ScriptRunner.hpp"
#include "desktop/WindowMemory.hpp"
#include "framework/SceneManager.hpp"
#include "game/GameScene.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/PrefetchImageDecoder.hpp"
#include "platform/sdl/BasePath.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/sdl/audio/AlsaMessages.hpp"
#include "platform/sdl/audio/SdlAudioOutput.hpp"
#include "platform/sdl/services/SdlDeviceLanguage.hpp"
#include "platform/sdl/services/SdlServices.hpp"
#include "platform/services/DeviceLanguage.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Juggler.hpp"
#include "playingcards/setting/Score.hpp"
#include "storage/DataLocation.hpp"
#include "storage/InstanceLock.hpp"
#include "storage/SharedObject.hpp"

using namespace talvane;

namespace {

// A folder of the temporary directory made for this run and removed, with what it holds, at its end.
struct ThrowawayFolder {
    std::string path;
    ThrowawayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvane-demo-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ThrowawayFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
};

// Milliseconds since the process was started, from the kernel's record of its start (10 ms steps); -1 when
// it cannot be read. Used only for the start-up report of TALVANE_TRACE_STARTUP.
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) is the 20th after the command name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    const double startTicks = std::strtod(field.c_str(), nullptr);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The script's view of the game window. Finished games are counted by the score records, from what they
// held when the target was made.
class WindowTarget : public ScriptRunner::Target {
  public:
    explicit WindowTarget(Window& window) : mWindow(window), mGamesBefore(completedGames()) {}

    void touch(TouchPhase phase, float x, float y) override {
        mWindow.stage().handleTouch(ScriptRunner::TOUCH_ID, phase, x, y);
    }
    // Typed into the window's event queue, so the key takes the path a real one does.
    void key(const std::string& chord) override {
        std::string name = chord;
        if (const auto at = name.rfind("enter"); at != std::string::npos && at + 5 == name.size())
            name.replace(at, 5, "return");
        mWindow.pressKey(name);
    }
    bool screenshot(const std::string& path, std::string& error) override {
        mWindow.renderNow();
        auto picture = mWindow.screenshot(mWindow.stage(), error);
        if (!picture) return false;
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        return PictureFile::savePng(*picture, path, error);
    }
    int gamesFinished() override { return completedGames() - mGamesBefore; }
    void quit() override { mWindow.requestQuit(); }

  private:
    static int completedGames() { return static_cast<int>(Score::i().get(Score::GAME_COMPLETE_NUM)); }

    Window& mWindow;
    int mGamesBefore;
};

}  // namespace

int main(int argc, char** argv) {
    const auto mainEntered = std::chrono::steady_clock::now();
    const char* program = "talvane";
    const CommandLine::Result flags = CommandLine::parse(argc, argv);
    if (!flags.options) {
        std::fprintf(stderr, "%s: %s\n%s", program, flags.error.c_str(), CommandLine::usage(program).c_str());
        return 2;
    }
    const CommandLine::Options& options = *flags.options;
    if (options.help) {
        std::fputs(CommandLine::usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(CommandLine::versionText(program).c_str(), stdout);
        return 0;
    }
    std::optional<Script> script;
    if (options.scriptPath) {
        Script::Result loaded = Script::load(*options.scriptPath);
        if (!loaded.script) {
            std::fprintf(stderr, "%s: %s\n", program, loaded.error.c_str());
            return 2;
        }
        script = std::move(loaded.script);
    }

    // Without a display nothing could be shown: stop before anything else starts.
    std::string error;
    if (!Window::displayReachable(error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }

    // The asset folder; its atlases decode ahead on worker threads once the window is open, and the loading
    // screen then only waits for what is not decoded yet.
    const std::string programFolder = BasePath::executableFolder();
    const std::string assetDir = EmbeddedAssets::locateAssetDir(
        programFolder.empty() ? std::string() : programFolder + "talvane", EmbeddedAssets::defaultAssetDir());
    auto decoder = std::make_shared<PrefetchImageDecoder>(std::make_shared<SdlImageDecoder>(true));

    // The stores: one running game per data folder. A demo plays on stores of its own, fresh and thrown
    // away at the end, so it never reads or writes the player's; unless --data-dir names a folder (scripts
    // that watch a demo's records).
    std::optional<ThrowawayFolder> demoFolder;
    std::optional<std::string> storeFolder = options.dataDir;
    if (options.demo && !storeFolder) {
        demoFolder.emplace();
        if (demoFolder->path.empty()) {
            std::fprintf(stderr, "%s: cannot make a folder for the demo's stores\n", program);
            return 1;
        }
        storeFolder = demoFolder->path;
    }
    const auto dataDir = DataLocation::folderOfRun(storeFolder, error);
    const std::string storePath =
        dataDir ? (std::filesystem::path(*dataDir) / DataLocation::DATABASE_FILE).string() : "";
    InstanceLock instanceLock;
    if (!dataDir || !instanceLock.acquire(storePath, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    SharedObject::setLocation(storePath);

    // The language and its catalogue come before any translated text is made.
    Common::lang = DeviceLanguage::resolve(SdlDeviceLanguage::preferredLocales(), options.lang);
    for (const std::string& problem : GetText::init(Common::lang, assetDir))
        std::fprintf(stderr, "%s: %s\n", program, problem.c_str());

    SdlServices::install();
    // The sound device opens once the menu shows: looking for one can take longer than the whole start.
    std::shared_ptr<AudioOutput> audio;

    Window::Options windowOptions;
    windowOptions.title = Config::APP_DISP_NAME();
    // An explicit --size is taken as it is, as a window (the tests and screenshots rely on it); otherwise
    // the window reopens where it was, as it was (fullscreen too), shrunk to fit when the display has become
    // smaller.
    const std::optional<WindowMemory::Record> remembered = WindowMemory::load();
    if (options.width && options.height) {
        windowOptions.width = *options.width;
        windowOptions.height = *options.height;
    } else if (remembered) {
        windowOptions.width = remembered->width;
        windowOptions.height = remembered->height;
    }
    if (remembered) {
        windowOptions.x = remembered->x;
        windowOptions.y = remembered->y;
        windowOptions.fullscreen = remembered->fullscreen && !(options.width && options.height);
    }
    windowOptions.fontDir = FontFolder::locate(assetDir);
    windowOptions.iconPath = assetDir + "/icon.png";
    windowOptions.fitToDisplay = !options.width;
    const auto windowAsked = std::chrono::steady_clock::now();
    std::unique_ptr<Window> window = Window::open(windowOptions, error);
    // The atlases decode on worker threads from here on. Not before the window: opening SDL's video may
    // fork (D-Bus autolaunch without a session bus), and a fork while a worker holds the allocator's lock
    // leaves the child hung before its exec, and the game with it.
    {
        std::vector<std::string> pictures;
        for (const EmbeddedAssets::Entry& e : EmbeddedAssets::entries()) {
            if (e.file.ends_with(".png")) pictures.push_back(assetDir + "/" + e.file);
        }
        decoder->prefetch(pictures);
    }
    const auto windowOpened = std::chrono::steady_clock::now();
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }

    Clock clock;
    GameSceneContext tableContext;
    tableContext.clock = &clock;
    tableContext.demo = options.demo;
    auto app = std::make_unique<Main>(clock, DisplayMain::Sources{assetDir, decoder, true}, tableContext);
    window->setFrameRate(Config::FRAME_RATE);
    app->addedToStage(window->stagePointer());
    // A wider output (fullscreen on a landscape display, a window dragged wide) keeps the portrait app
    // area, centred with the table's colour beside it (the screen sizing does it).
    window->setLayout([&app](int pw, int ph) { return app->applyScreenSize(pw, ph); });
    window->setActivationHandler([&app](bool active) { app->onActivation(active); });
    window->setShortcutHandler([](Window::Shortcut shortcut) { DesktopShortcuts::run(shortcut); });
    Common::setScreenShotRenderer(
        [&window](DisplayObject& object, std::string& why) { return window->screenshot(object, why); });

    WindowTarget target(*window);
    std::optional<ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), target);

    const bool trace = std::getenv("TALVANE_TRACE_STARTUP") != nullptr;
    bool menuReported = false;
    const auto sinceMain = [&mainEntered](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - mainEntered).count();
    };
    std::optional<double> firstFrameMs;
    bool assetsUnusable = false;
    int framesToMenu = 0;
    window->run([&](double dt) {
        clock.advance(dt);
        Juggler::shared().advance(dt);
        SoundManager::update();
        app->update();
        if (!firstFrameMs) firstFrameMs = sinceMain(std::chrono::steady_clock::now());
        if (!menuReported) ++framesToMenu;
        if (!menuReported && app->isMenuShown()) {
            // Present the menu's first frame now, so the report measures what the player sees.
            window->renderNow();
            menuReported = true;
            for (const auto& store : {Common::mainAssets, Common::themeAssets}) {
                if (!store) continue;
                for (const std::string& problem : store->errors())
                    std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
            }
            // Without its card and menu pictures the table would be blank: stop and say so instead.
            std::vector<std::string> needed;
            if (Common::mainAssets) needed = EmbeddedAssets::neededAmong(Common::mainAssets->failedNames());
            if (Common::themeAssets && !Common::themeAssets->failedNames().empty())
                needed.push_back(EmbeddedAssets::THEME_FOLDER);
            if (!needed.empty()) {
                std::string names;
                for (const std::string& n : needed)
                    names += (names.empty() ? "" : ", ") + n;
                std::fprintf(stderr,
                             "%s: cannot start: the game's pictures (%s) are missing or damaged in %s; "
                             "reinstalling the game puts them back\n",
                             program, names.c_str(), assetDir.c_str());
                assetsUnusable = true;
                window->requestQuit();
            }
            // Without a sound device the game plays silently; only a machine with a sound card hears why.
            std::string audioError;
            audio = SdlAudioOutput::open(assetDir, &audioError);
            if (!audio && AlsaMessages::soundCardPresent())
                std::fprintf(stderr, "%s: no sound: %s\n", program, audioError.c_str());
            SoundManager::setOutput(audio);
            if (trace) {
                std::fprintf(stderr, "talvane: assets from %s, fonts from %s\n", assetDir.c_str(),
                             windowOptions.fontDir.c_str());
                std::fprintf(
                    stderr,
                    "talvane: first menu frame %.0f ms after process start (%.0f ms after main; window "
                    "asked at %.0f, open at %.0f, first frame at %.0f; %d frames)\n",
                    msSinceProcessStart(), sinceMain(std::chrono::steady_clock::now()),
                    sinceMain(windowAsked), sinceMain(windowOpened), *firstFrameMs, framesToMenu);
            }
        }
        if (runner) runner->tick(dt);
    });

    // Closing the window keeps the game in progress (also under a pushed screen): the next start puts it
    // back on the table.
    for (const auto& scene : SceneManager::instance().scenes()) {
        if (auto table = std::dynamic_pointer_cast<GameScene>(scene)) table->engine().save();
    }
    const Window::Placement placement = window->windowedPlacement();
    WindowMemory::Record place{placement.x, placement.y, placement.width, placement.height,
                               window->isFullscreen()};
    if (!WindowMemory::save(place)) std::fprintf(stderr, "%s: cannot keep the window's place\n", program);

    if (trace) {
        // Peak and current resident memory, from the kernel's accounting of this process.
        std::ifstream statusFile("/proc/self/status");
        std::string line, peak, now, anon;
        const auto value = [&line](std::size_t from) {
            return line.substr(std::min(line.size(), line.find_first_not_of(" \t", from)));
        };
        while (std::getline(statusFile, line)) {
            if (line.starts_with("VmHWM:")) peak = value(6);
            if (line.starts_with("VmRSS:")) now = value(6);
            if (line.starts_with("RssAnon:")) anon = value(8);
        }
        std::fprintf(stderr, "talvane: resident memory peak %s, at exit %s (%s private)\n", peak.c_str(),
                     now.c_str(), anon.c_str());
    }

    int status = assetsUnusable ? 1 : 0;
    if (runner) {
        for (const std::string& failure : runner->failures())
            std::fprintf(stderr, "%s: %s\n", program, failure.c_str());
        if (!runner->failures().empty()) status = 1;
    }

    // Everything that holds textures goes before the window and its renderer.
    SceneManager::resetInstance();
    Juggler::shared().clear();
    app.reset();
    Common::reset();
    SoundManager::reset();
    SoundManager::setOutput(nullptr);
    audio.reset();
    window.reset();
    return status;
}
