// A headless drawing target: the software renderer on a memory surface, no display needed. Tests and
// benchmarks draw a stage here and read pixels back. No SDL type appears in this header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Picture.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

class OffscreenCanvas {
  public:
    // A canvas of `pixelWidth` x `pixelHeight` showing a stage `stageWidth` units wide (pixel scale =
    // pixelWidth / stageWidth). With a font folder, the shared text engine is made and set to that scale.
    OffscreenCanvas(int pixelWidth, int pixelHeight, float stageWidth = 320.0f,
                    const std::string& fontDir = "");
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const;
    const std::string& error() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float pixelScale() const;
    Renderer& renderer();

    // Where the stage goes on the canvas, in pixels, at the canvas's pixel scale (default: the whole canvas).
    void setViewport(int x, int y, int width, int height);
    // Draws the stage if it changed (or `force`); true when it drew.
    bool render(Stage& stage, bool force = false);
    // SDL draw calls of the last render.
    int drawCalls() const;
    // Baked shapes and halos the renderer holds.
    std::size_t bakedCount() const;
    // 0xAARRGGBB of the canvas at a pixel.
    uint32_t pixel(int x, int y) const;
    Picture picture() const;
    std::optional<Picture> screenshot(DisplayObject& object, std::string& error);

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace talvane
