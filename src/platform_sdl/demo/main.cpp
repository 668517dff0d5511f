// talvane-platform-demo: opens the portrait window and shows the platform layer at work.
//   --screenshot PATH   write a PNG of the stage after --frames frames (default 60) and quit
//   --frames N          frames to run before the screenshot
//   --press             hold the button down for the screenshot
//   --renderer NAME     SDL render driver (default software)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoScene.hpp"
#include "platform/sdl/PictureFile.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/tween/Juggler.hpp"

using namespace talvane;

int main(int argc, char** argv) {
    std::string shotPath, renderer = "software";
    long frames = 60;
    bool press = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc)
            shotPath = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(1L, std::strtol(argv[++i], nullptr, 10));
        else if (a == "--press")
            press = true;
        else if (a == "--renderer" && i + 1 < argc)
            renderer = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--screenshot PATH] [--frames N] [--press] [--renderer NAME]\n",
                         argv[0]);
            return 2;
        }
    }

    Window::Options options;
    options.title = "Talvane platform demo";
    options.renderDriver = renderer;
    options.fontDir = std::string(TALVANE_ASSET_DIR) + "/fonts";
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "demo: %s\n", error.c_str());
        return 1;
    }

    AssetStore cards(2.0f, std::make_shared<SdlImageDecoder>());
    cards.enqueue(std::string(TALVANE_ASSET_DIR) + "/cards.json");
    cards.enqueue(std::string(TALVANE_ASSET_DIR) + "/cards.png");
    cards.loadAllNow();

    Stage& stage = window->stage();
    DemoScene scene(stage, cards);
    window->setBackKeyFallback([&] { window->requestQuit(); });

    long frame = 0;
    int status = 0;
    window->run([&](double dt) {
        // A screenshot run steps time evenly so the picture does not depend on the machine's speed.
        Juggler::shared().advance(shotPath.empty() ? dt : 1.0 / window->frameRate());
        ++frame;
        if (shotPath.empty()) return;
        const Point b = scene.buttonCentre();
        if (press && frame == frames - 1) stage.handleTouch(0, TouchPhase::Began, b.x, b.y);
        if (frame >= frames) {
            window->renderNow();
            auto picture = window->screenshot(stage, error);
            if (!picture || !PictureFile::savePng(*picture, shotPath, error)) {
                std::fprintf(stderr, "demo: %s\n", error.c_str());
                status = 1;
            }
            window->requestQuit();
        }
    });
    return status;
}
