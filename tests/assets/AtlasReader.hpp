// Test helper: reads a generated atlas (PNG and JSON description) and samples its pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace talvane::test {

// Loads an atlas description and its image once, in the constructor, then answers frame and pixel
// lookups from memory. A file that cannot be read or used leaves a reason in the error text, so a
// caller checks ok() before asking for sizes or pixels, as the image may still be null. Frames
// hold positions in the whole sheet; at() adds a position inside the frame to them.
struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

// Straight (not premultiplied) colour of one pixel, components 0..255.
struct Pixel {
    int a = 0, r = 0, g = 0, b = 0;
};

class AtlasReader {
  public:
    // Reads <dir>/<name>.json and the image it names; `error()` says what failed.
    AtlasReader(const std::string& dir, const std::string& name) {
        std::ifstream in(dir + "/" + name + ".json");
        if (!in) {
            mError = "no description " + name + ".json";
            return;
        }
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("image") || !doc.contains("frames")) {
            mError = name + ".json is not an atlas description";
            return;
        }
        mImageName = doc["image"].get<std::string>();
        for (const auto& [key, f] : doc["frames"].items()) {
            mFrames[key] =
                Frame{f.at("x").get<int>(), f.at("y").get<int>(), f.at("w").get<int>(), f.at("h").get<int>()};
        }
        mImage = cairo_image_surface_create_from_png((dir + "/" + mImageName).c_str());
        // cairo reports a failed load through the surface's status, not a null pointer.
        if (cairo_surface_status(mImage) != CAIRO_STATUS_SUCCESS) {
            mError = "cannot read " + mImageName;
            return;
        }
        // at() steps four bytes per pixel and unpacks 8-bit components, so it would misread other
        // layouts.
        mImage32 = cairo_image_surface_get_format(mImage) == CAIRO_FORMAT_ARGB32 ||
                   cairo_image_surface_get_format(mImage) == CAIRO_FORMAT_RGB24;
        if (!mImage32) mError = mImageName + " is not a 32-bit colour image";
    }
    ~AtlasReader() {
        if (mImage) cairo_surface_destroy(mImage);
    }
    // A copy would destroy the same surface a second time.
    AtlasReader(const AtlasReader&) = delete;
    AtlasReader& operator=(const AtlasReader&) = delete;

    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    const std::string& imageName() const { return mImageName; }
    const std::map<std::string, Frame>& frames() const { return mFrames; }
    int width() const { return cairo_image_surface_get_width(mImage); }
    int height() const { return cairo_image_surface_get_height(mImage); }
    bool has(const std::string& name) const { return mFrames.count(name) > 0; }
    const Frame& frame(const std::string& name) const { return mFrames.at(name); }

    // The pixel at (x, y) inside a frame.
    Pixel at(const Frame& f, int x, int y) const {
        // Rows lie a stride apart, which may exceed width * 4 bytes.
        const unsigned char* row =
            cairo_image_surface_get_data(mImage) + (f.y + y) * cairo_image_surface_get_stride(mImage);
        uint32_t p;
        std::memcpy(&p, row + (f.x + x) * 4, 4);
        Pixel px;
        // RGB24 leaves the top byte unused, so such a pixel counts as opaque.
        px.a = cairo_image_surface_get_format(mImage) == CAIRO_FORMAT_RGB24 ? 255 : (p >> 24) & 0xFF;
        // cairo stores colours multiplied by alpha: a stored red of 64 at alpha 128 gives 64 * 255
        // / 128 = 127. Alpha 0 would divide by zero, so it gives 0.
        auto straight = [&](int c) { return px.a == 0 ? 0 : c * 255 / px.a; };
        px.r = straight((p >> 16) & 0xFF);
        px.g = straight((p >> 8) & 0xFF);
        px.b = straight(p & 0xFF);
        return px;
    }

  private:
    std::string mError;
    std::string mImageName;
    std::map<std::string, Frame> mFrames;
    cairo_surface_t* mImage = nullptr;
    bool mImage32 = false;
};

}  // namespace talvane::test
